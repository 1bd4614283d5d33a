// Level 8: zone names that do not follow the traps they spring, and the two
// zones that take a piece of the way away instead of springing something.
#include "traps/DirectorFixture.hpp"

namespace tt::test {
namespace {

TEST_F(DirectorTest, Level8ZonesSpringTheirTraps) {
    const std::vector<std::string> traps{"trap81",  "trap811", "trap82",  "trap83",  "trap84",  "trap841",
                                         "trap842", "trap843", "trap85",  "trap86",  "trap861", "trap87",
                                         "trap881", "trap882", "trap883", "trap884", "trap885", "trap886"};
    const ZoneRow rows[] = {
        {"trap61", {{"trap81", true}, {"trap811", true}}, ZoneAfter::Removed},
        {"2", {{"trap82", true}}, ZoneAfter::Removed},
        {"3", {{"trap83", true}}, ZoneAfter::Removed},
        {"boxcoin", {}, ZoneAfter::Removed},
        {"box", {{"trap843", true}, {"trap84", true}}, ZoneAfter::Removed},
        {"4", {{"trap841", true}, {"trap842", true}}, ZoneAfter::Removed},
        {"5", {{"trap85", false}}, ZoneAfter::Removed},
        {"6", {{"trap86", true}}, ZoneAfter::Removed},
        {"6a", {{"trap861", false}}, ZoneAfter::Removed},
        {"7", {{"trap87", true}}, ZoneAfter::Removed},
        {"e2", {{"trap881", true}}, ZoneAfter::Removed},
        {"e4", {{"trap882", true}}, ZoneAfter::Removed},
        {"e7", {{"trap883", true}}, ZoneAfter::Removed},
        {"e6", {}, ZoneAfter::Removed},
        {"e1", {{"trap884", true}}, ZoneAfter::Removed},
        {"e3", {{"trap885", true}}, ZoneAfter::Removed},
        {"e5", {{"trap886", true}}, ZoneAfter::Removed},
        {"e8", {}, ZoneAfter::Stays},  // no rule has this name
    };
    for (auto& row : rows) checkZoneRow("level8", row, traps);
}

}  // namespace
}  // namespace tt::test
