// The level goal on the character: grades the run by its coins, keeps the
// level's best star result, opens the next level and freezes the game.
#pragma once

#include <array>
#include <cstdint>

#include "ads/MyInterstitialAdsScript.hpp"
#include "platform/Fields.hpp"

namespace tt {

class Completed final : public Component {
public:
    static constexpr const char* kTypeName = "Completed";
    static void describe(Fields<Completed>& f) {
        f.field("pnlNextLv", &Completed::pnlNextLv)
            .field("star1", &Completed::star1)
            .field("star2", &Completed::star2)
            .field("star3", &Completed::star3)
            .field("myInterstitialAds", &Completed::myInterstitialAds);
        f.op("returngame", &Completed::returngame);
    }

    Ref<Object> pnlNextLv;  // the completion panel
    Ref<Object> star1, star2, star3;  // images of a one-, two- and three-star result
    Ref<MyInterstitialAdsScript> myInterstitialAds;

    void onCollisionEnter(Object& other) override;

    // Replays the level from its start.
    void returngame();

    // The result computed at the last goal contact of level 1 .. 10 in this
    // scene; the second chapter's goals use slot 1 as well.
    int32_t result(int slot) const { return lv_[static_cast<size_t>(slot - 1)]; }

private:
    std::array<int32_t, 10> lv_{};
};

}  // namespace tt
