/*
 * Keeps one journal and one action as function-local statics, made on first call and shared by
 * every caller, and registers the components.
 */
#include "engine/TestComponents.hpp"

namespace tt::test {

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

TT_REGISTER_COMPONENT(Recorder);
TT_REGISTER_COMPONENT(NeedsRef);
std::function<void(Object&)>& Act::action() {
    static std::function<void(Object&)> a;
    return a;
}

TT_REGISTER_COMPONENT(Quiet);
TT_REGISTER_COMPONENT(Act);

}  // namespace tt::test
