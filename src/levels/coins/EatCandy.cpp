/*
 * Recognises candies by object name when they enter the trigger, and replaces each with its
 * effect, which is itself removed after kEffectSeconds.
 */
#include "levels/coins/EatCandy.hpp"

#include "platform/Log.hpp"
#include "platform/World.hpp"

namespace tt {
namespace {

constexpr float kBluePush = 100;
constexpr float kEffectSeconds = 0.5f;
constexpr const char* kCandyLine = "Loading the interstitial ad.";

}  // namespace

void EatCandy::start() { rb = object().body(); }

void EatCandy::onTriggerEnter(Object& other) {
    const std::string& name = other.name();
    if (name == "Candy_blue") {
        // Along the eater's own up axis, so a tilted eater is pushed along its own down direction.
        rb->addImpulse(object().up() * -kBluePush);
        eat(other, blue);
    }
    if (name == "Candy_pink") {
        ctx().log().info(kCandyLine);
        eat(other, pink);
    }
    if (name == "Candy_red") {
        ctx().log().info(kCandyLine);
        eat(other, red);
    }
    if (name == "Candy_yellow") {
        ctx().log().info(kCandyLine);
        eat(other, yellow);
    }
}

void EatCandy::eat(Object& candy, const Template& effect) {
    World& world = ctx().world();
    // Removal waits for the end of the frame, so the position can still be read below.
    world.destroy(candy);
    Object& copy = world.instantiate(effect, candy.position());
    world.destroy(copy, kEffectSeconds);
}

TT_REGISTER_COMPONENT(EatCandy);

}  // namespace tt
