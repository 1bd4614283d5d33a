// The coin collector on the character: counts and removes coins, shows coins
// and lives, and kills the character at "trapBoom" areas (setting off a
// buried mine's blast) and "enemy" bodies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Fields.hpp"

namespace tt {

class EatCoin final : public Component {
public:
    static constexpr const char* kTypeName = "EatCoin";
    static void describe(Fields<EatCoin>& f) {
        f.field("star1", &EatCoin::star1).field("yourScore", &EatCoin::yourScore).field("yourLife", &EatCoin::yourLife);
    }

    EatCoin() { an.setLabel("an"); }

    Ref<Animator> an;
    int32_t score = 0;  // coins taken since the scene was loaded; the level goal grades it
    Template star1;     // effect shown where a coin is taken
    Ref<UiText> yourScore;
    Ref<UiText> yourLife;

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(Object& other) override;
    void onCollisionEnter(Object& other) override;

private:
    void takeCoin(Object& coin);

    // Coins counted this frame: their removal waits for the frame's end, and
    // a second collider of the character entering the same coin must not
    // count it again.
    std::vector<Ref<Object>> taken_;
    // What the texts were last set to.
    struct Shown {
        std::optional<int32_t> value;
        std::string text;
    };
    Shown shownLives_, shownScore_;
};

}  // namespace tt
