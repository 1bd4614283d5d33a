// A screen's highlight described inconsistently says so in one line each.
#include "flow/FlowFixture.hpp"

namespace tt::test {
namespace {

using MenuFocusTest = FlowTest;

TEST_F(MenuFocusTest, RowsAndLocksThatDoNotMatchTheButtonsAreNamed) {
    mark();
    load("focusBad");
    frames(1);
    EXPECT_EQ(logged(LogLevel::Error),
              (std::vector<std::string>{"MenuFocus on 'Canvas': rows hold 3 buttons, but 2 are listed",
                                        "MenuFocus on 'Canvas': 1 locked buttons but 0 locks"}));
}

}  // namespace
}  // namespace tt::test
