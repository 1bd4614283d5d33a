// Level 9: every zone springs its traps once and goes.
#include "traps/DirectorFixture.hpp"

namespace tt::test {
namespace {

TEST_F(DirectorTest, Level9ZonesSpringTheirTraps) {
    // The eight traps that the rows below name, handed to checkZoneRow whole with each row. A trap
    // named by a new row belongs here too.
    const std::vector<std::string> traps{"spikes1", "spikes2", "spikes3", "spikes5",
                                         "enemy1",  "enemy2",  "stone1",  "stone2"};
    // Seven zones name traps and expect Removed; cointrap1 alone names two. trap4 names none and
    // expects Stays, which covers a zone nothing answers to.
    const ZoneRow rows[] = {
        {"trap1", {{"spikes1", true}}, ZoneAfter::Removed},
        {"trap2", {{"spikes2", true}}, ZoneAfter::Removed},
        {"trap3", {{"spikes3", true}}, ZoneAfter::Removed},
        {"trap5", {{"spikes5", true}}, ZoneAfter::Removed},
        {"cointrap1", {{"enemy1", true}, {"enemy2", true}}, ZoneAfter::Removed},
        {"cointrap2", {{"stone1", true}}, ZoneAfter::Removed},
        {"cointrap3", {{"stone2", true}}, ZoneAfter::Removed},
        {"trap4", {}, ZoneAfter::Stays},  // the director has no trap4
    };
    for (auto& row : rows) checkZoneRow("level9", row, traps);
}

}  // namespace
}  // namespace tt::test
