// Level 4: every zone springs once and goes.
#include "traps/DirectorFixture.hpp"

namespace tt::test {
namespace {

// Sends four zones of level4 through checkZoneRow, each in a freshly loaded scene; boxcoin
// switches nothing, so its row checks that the zone goes and the four traps keep their state.
TEST_F(DirectorTest, Level4ZonesSpringTheirTraps) {
    const ZoneRow rows[] = {
        {"activetrap1", {{"trap1", true}, {"trap12", true}}, ZoneAfter::Removed},
        {"activetrap34", {{"trap3", true}}, ZoneAfter::Removed},
        {"activetrap4", {{"trap4", true}}, ZoneAfter::Removed},
        {"boxcoin", {}, ZoneAfter::Removed},
    };
    for (auto& row : rows) checkZoneRow("level4", row, {"trap1", "trap12", "trap3", "trap4"});
}

}  // namespace
}  // namespace tt::test
