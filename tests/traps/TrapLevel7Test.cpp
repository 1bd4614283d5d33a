// Level 7: every zone springs once and goes; names match whole, so "10"
// springs nothing although it starts like "1".
#include "traps/DirectorFixture.hpp"

namespace tt::test {
namespace {

// Runs the level7 zones through checkZoneRow, which compares the whole trap list after each entry.
// That is how the row for "10" would catch a match on the first character alone: trap1 and help1
// would come on and the zone would go.
TEST_F(DirectorTest, Level7ZonesSpringTheirTraps) {
    const ZoneRow rows[] = {
        {"1", {{"trap1", true}, {"help1", true}}, ZoneAfter::Removed},
        {"2", {{"trap2", true}}, ZoneAfter::Removed},
        {"3", {{"trap3", true}}, ZoneAfter::Removed},
        {"s1", {}, ZoneAfter::Removed},
        {"random1", {{"boom1", true}}, ZoneAfter::Removed},
        {"s3", {{"boom2", true}}, ZoneAfter::Removed},
        {"s7", {{"boom3", true}}, ZoneAfter::Removed},
        {"s9", {{"boom4", true}}, ZoneAfter::Removed},
        {"s5", {{"help3", true}, {"help2", true}}, ZoneAfter::Removed},
        {"activerandom1", {{"randomTrap", true}}, ZoneAfter::Removed},
        {"10", {}, ZoneAfter::Stays},
    };
    // The list holds every object the rows switch, so an unwanted change shows even when the trap
    // belongs to another row.
    for (auto& row : rows)
        checkZoneRow("level7", row,
                     {"randomTrap", "trap1", "help1", "trap2", "trap3", "boom1", "boom2", "boom3", "boom4", "help3",
                      "help2"});
}

}  // namespace
}  // namespace tt::test
