/*
 * Holds the one click list and registers the component with the engine.
 */
#include "ui/ClickLog.hpp"

namespace tt::test {

std::vector<std::string>& clicks() {
    static std::vector<std::string> list;
    return list;
}

TT_REGISTER_COMPONENT(ClickLog);

}  // namespace tt::test
