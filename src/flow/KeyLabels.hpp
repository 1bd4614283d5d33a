// A key as the screens word it. The settings file keeps its own names
// ("LeftShift"); English screens show those, Korean ones give the common
// keys Korean words, as the controller buttons have. Letters, digits and
// function keys read the same in both.
#pragma once

#include <string>
#include <string_view>

namespace tt {

std::string keyLabel(std::string_view key, bool korean);

}  // namespace tt
