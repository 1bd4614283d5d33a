// Drives the character of a level fixture into its zones and bodies by moving
// it there, as if it had walked in, and checks a director's rule table row.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "traps/TrapFixture.hpp"

namespace tt::test {

enum class ZoneAfter { Stays, Removed, SwitchedOff };

struct ZoneRow {
    std::string zone;
    std::vector<std::pair<std::string, bool>> switched;  // trap object, active afterwards
    ZoneAfter after;
};

class DirectorTest : public TrapFixture {
protected:
    static constexpr Vec3 kHome{0, 0, 0};  // clear of every zone and body

    Object& mc() { return obj("MC"); }
    void moveTo(Vec3 p) {
        mc().setPosition(p);
        frames(2);
    }

    std::map<std::string, bool> activeFlags(const std::vector<std::string>& traps) {
        std::map<std::string, bool> out;
        for (auto& t : traps) out[t] = obj(t).activeSelf();
        return out;
    }
    void expectFlags(const std::map<std::string, bool>& want) {
        for (auto& [name, active] : want) EXPECT_EQ(obj(name).activeSelf(), active) << name;
    }

    // Enters the zone of `row` in a fresh scene; every listed trap must end as
    // the row says and every other trap as it was. Then the traps are put back
    // and the character walks in once more: only a zone that stays springs again.
    void checkZoneRow(const std::string& scene, const ZoneRow& row, const std::vector<std::string>& traps) {
        SCOPED_TRACE("zone '" + row.zone + "'");
        load(scene);
        const auto before = activeFlags(traps);
        auto want = before;
        for (auto& [name, active] : row.switched) want.at(name) = active;
        const Vec3 at = obj(row.zone).position();

        moveTo(at);
        expectFlags(want);
        Object* zone = find(row.zone);
        switch (row.after) {
            case ZoneAfter::Stays:
                ASSERT_NE(zone, nullptr);
                EXPECT_TRUE(zone->activeSelf());
                break;
            case ZoneAfter::Removed: EXPECT_EQ(zone, nullptr); break;
            case ZoneAfter::SwitchedOff:
                ASSERT_NE(zone, nullptr);
                EXPECT_FALSE(zone->activeSelf());
                break;
        }

        for (auto& [name, active] : before) obj(name).setActive(active);
        moveTo(kHome);
        moveTo(at);
        expectFlags(row.after == ZoneAfter::Stays ? want : before);
    }
};

}  // namespace tt::test
