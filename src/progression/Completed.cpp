#include "progression/Completed.hpp"

#include <limits>
#include <string_view>

#include "levels/EatCoin.hpp"
#include "platform/Scenes.hpp"
#include "platform/Store.hpp"
#include "platform/Time.hpp"
#include "state/Keys.hpp"

namespace tt {
namespace {

struct Goal {
    std::string_view name;    // the goal object's exact name
    int slot;                 // result field lv1 .. lv10
    const char* resultKey;    // best star result
    const char* unlockKey;    // written 2
    bool advert;              // asks for an interstitial advert
};

constexpr Goal kGoals[] = {
    {"Win1", 1, "lv1", "level2", false},
    {"Win2", 2, "lv2", "level3", true},
    {"Win3", 3, "lv3", "level4", false},
    {"Win4", 4, "lv4", "level5", true},
    {"Win5", 5, "lv5", "level6", false},
    {"Win6", 6, "lv6", "level7", true},
    {"Win7", 7, "lv7", "level8", false},
    {"Win8", 8, "lv8", "level9", true},
    {"Win9", 9, "lv9", "level10", false},
    {"Win10", 10, "lv10", "level10", true},  // there is no eleventh level
    {"Part2Win1", 1, "2-lv1", "2-level2", false},
    {"Part2Win2", 1, "2-lv2", "2-level3", false},
};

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
        if (result > store.getInt(goal.resultKey)) store.setInt(goal.resultKey, result);
        ctx().time().setTimeScale(0);
        store.setInt(keys::pause, 1);
        store.setInt(goal.unlockKey, keys::unlocked);
    }
    // A goal fires once: it is switched off after its first contact.
    if (other.tag() == "win") other.setActive(false);
}

void Completed::returngame() {
    ctx().store().setInt(keys::pause, 0);
    pnlNextLv->setActive(false);
    ctx().scenes().load(ctx().scenes().activeIndex());
    ctx().time().setTimeScale(1);
}

TT_REGISTER_COMPONENT(Completed);

}  // namespace tt
