#include "levels/coins/EatCoin.hpp"

#include <algorithm>
#include <string>

#include "levels/traps/TrapRules.hpp"
#include "platform/Store.hpp"
#include "platform/World.hpp"
#include "player/DeathSequence.hpp"
#include "state/Keys.hpp"

namespace tt {
namespace {

constexpr float kEffectSeconds = 0.5f;

}  // namespace

void EatCoin::start() { an = object().animator(); }

void EatCoin::fixedUpdate() {
    // Formatted again only when the figure changed or something else wrote
    // over the text: otherwise the same text would be set, which does nothing.
    auto show = [](UiText& text, int32_t value, Shown& shown, const char* prefix) {
        if (shown.value == value && text.text() == shown.text) return;
        shown.value = value;
        shown.text = prefix + std::to_string(value);
        text.setText(shown.text);
    };
    show(*yourLife, ctx().store().getInt(keys::lives), shownLives_, "");
    show(*yourScore, score, shownScore_, "X ");
}

void EatCoin::onTriggerEnter(Object& other) {
    if (other.tag() == "coin") takeCoin(other);
    if (other.name() == "trapBoom") {
        setOffMine(other);
        runDeathSequence(object(), LivesCheck::Run);
    }
}

void EatCoin::onCollisionEnter(Object& other) {
    if (other.tag() == "enemy") runDeathSequence(object(), LivesCheck::Run);
}

void EatCoin::takeCoin(Object& coin) {
    std::erase_if(taken_, [](const Ref<Object>& r) { return !r.valid(); });
    if (std::find(taken_.begin(), taken_.end(), Ref<Object>(coin)) != taken_.end()) return;
    taken_.push_back(coin);

    World& world = ctx().world();
    // Removal waits for the end of the frame, so a trap director on the
    // character still sees this coin's name in the same contact.
    world.destroy(coin);
    ++score;
    Object& effect = world.instantiate(star1, coin.position());
    world.destroy(effect, kEffectSeconds);
}

TT_REGISTER_COMPONENT(EatCoin);

}  // namespace tt
