#include "progression/Completed.hpp"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "flow/SceneCatalogue.hpp"
#include "flow/SceneChange.hpp"
#include "levels/coins/EatCoin.hpp"
#include "platform/Scenes.hpp"
#include "platform/Store.hpp"
#include "platform/Time.hpp"
#include "state/Keys.hpp"

namespace tt {
namespace {

struct Goal {
    std::string_view name;    // the goal object's exact name
    int slot;                 // result field lv1 .. lv10
    int chapter;
    int level;                // within its chapter
    bool advert;              // asks for an interstitial advert
};

constexpr Goal kGoals[] = {
    {"Win1", 1, 1, 1, false},  {"Win2", 2, 1, 2, true},  {"Win3", 3, 1, 3, false},
    {"Win4", 4, 1, 4, true},   {"Win5", 5, 1, 5, false}, {"Win6", 6, 1, 6, true},
    {"Win7", 7, 1, 7, false},  {"Win8", 8, 1, 8, true},  {"Win9", 9, 1, 9, false},
    {"Win10", 10, 1, 10, true},
    {"Part2Win1", 1, 2, 1, false}, {"Part2Win2", 1, 2, 2, false},
};

// The best star result of the goal's level.
std::string resultKey(const Goal& g) {
    return g.chapter == 1 ? keys::levelResult(g.level) : keys::part2Result(g.level);
}

// The unlock flag the goal writes: the next level's. There is no eleventh
// level, so the last one writes its own.
std::string unlockKey(const Goal& g) {
    if (g.chapter == 2) return keys::part2Unlock(g.level + 1);
    return keys::levelUnlock(std::min(g.level + 1, scenes::kFirstChapterLevels));
}

struct Grade {
    int32_t minCoins;  // both ends included
    int32_t maxCoins;
    int32_t stars;
    Ref<Object> Completed::*image;
};

// Coins taken -> star result. More than six coins still earns three stars:
// a run that took every coin must not end with none.
constexpr Grade kGrades[] = {
    {std::numeric_limits<int32_t>::min(), 4, 1, &Completed::star1},
    {5, 5, 2, &Completed::star2},
    {6, std::numeric_limits<int32_t>::max(), 3, &Completed::star3},
};

}  // namespace

void Completed::onCollisionEnter(Object& other) {
    Store& store = ctx().store();
    for (const Goal& goal : kGoals) {
        if (other.name() != goal.name) continue;
        if (goal.advert) myInterstitialAds->ShowAd();
        pnlNextLv->setActive(true);

        Ref<EatCoin> coins(object().get<EatCoin>());
        coins.setLabel("EatCoin on the character");
        const int32_t score = coins->score;
        int32_t& result = lv_[static_cast<size_t>(goal.slot - 1)];
        for (const Grade& g : kGrades) {
            if (score < g.minCoins || score > g.maxCoins) continue;
            (this->*g.image)->setActive(true);
            result = g.stars;
        }

        // The best result only ever grows.
        const std::string best = resultKey(goal);
        if (result > store.getInt(best)) store.setInt(best, result);
        stopTime(ctx());
        store.setInt(unlockKey(goal), keys::unlocked);
    }
    // A goal fires once: it is switched off after its first contact.
    if (other.tag() == "win") other.setActive(false);
}

// Not resumeAndLoad: the reload and the time wait for the panel, so a
// missing panel leaves the finished level as it is.
void Completed::returngame() {
    ctx().store().setInt(keys::pause, 0);
    pnlNextLv->setActive(false);
    ctx().scenes().load(ctx().scenes().activeIndex());
    ctx().time().setTimeScale(1);
}

TT_REGISTER_COMPONENT(Completed);

}  // namespace tt
