// A component whose operations note their calls, for button tests.
#pragma once

#include <string>
#include <vector>

#include "platform/Fields.hpp"

namespace tt::test {

// Every ClickLog operation called, in order.
std::vector<std::string>& clicks();

class ClickLog final : public Component {
public:
    static constexpr const char* kTypeName = "ClickLog";
    static void describe(Fields<ClickLog>& f) {
        f.op("first", &ClickLog::first).op("second", &ClickLog::second).op("third", &ClickLog::third);
        f.op("escape", &ClickLog::escape);
    }
    void first() { clicks().push_back("first"); }
    void second() { clicks().push_back("second"); }
    void third() { clicks().push_back("third"); }
    void escape() { clicks().push_back("escape"); }
};

}  // namespace tt::test
