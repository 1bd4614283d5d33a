// Level 5: every zone springs once and goes.
#include "traps/DirectorFixture.hpp"

namespace tt::test {
namespace {

// Passes each row to checkZoneRow, which reloads level5, enters the zone twice and compares all
// eight traps, so a zone that springs another zone's trap fails too.
TEST_F(DirectorTest, Level5ZonesSpringTheirTraps) {
    const ZoneRow rows[] = {
        {"trap15", {{"spikes15", true}}, ZoneAfter::Removed},
        {"s3", {}, ZoneAfter::Removed},
        {"s2", {{"help1", true}}, ZoneAfter::Removed},
        {"trap25", {{"spikes25", true}}, ZoneAfter::Removed},
        {"trap151", {{"help2", true}, {"help3", true}}, ZoneAfter::Removed},
        {"trap35", {{"trap35a", true}}, ZoneAfter::Removed},
        {"trap351", {{"trap351a", true}}, ZoneAfter::Removed},
        {"trap352", {{"trap352a", true}}, ZoneAfter::Removed},
    };
    // A name switched in a row must also be in this list: it is looked up with at(), which throws
    // when the name is missing.
    for (auto& row : rows)
        checkZoneRow("level5", row,
                     {"spikes15", "spikes25", "help1", "help2", "help3", "trap35a", "trap351a", "trap352a"});
}

}  // namespace
}  // namespace tt::test
