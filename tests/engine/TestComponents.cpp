#include "engine/TestComponents.hpp"

namespace tt::test {

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

TT_REGISTER_COMPONENT(Recorder);
TT_REGISTER_COMPONENT(NeedsRef);
TT_REGISTER_COMPONENT(Quiet);

}  // namespace tt::test
