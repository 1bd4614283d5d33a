// Registers the object keys of the presentation layer with the scene loader:
// "sprite", "ui", "text", "image" and "button" (formats in docs/presentation.md).
#pragma once

namespace tt {

// Idempotent; keeps parsers registered earlier for these keys (test stand-ins).
void registerPresentationParts();

}  // namespace tt
