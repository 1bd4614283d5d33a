// Every registered component with its designer values and public operations,
// read from the registry itself so it cannot fall behind the code.
#pragma once

#include <string>

namespace tt {

class ComponentRegistry;

// One block per component, by name:
//   PlayerManager
//     moveSpeed: number = 5
//     target: component CameraCtrl = none
//     operations: Jump, Die
std::string componentCatalogue(const ComponentRegistry& registry);

}  // namespace tt
