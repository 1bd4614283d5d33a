/*
 * Carries the ending from contact to contact: touching a "win" object sets haveKey, each update
 * copies that flag onto the trap, and the trigger areas read it. "unlock" spends the key, so
 * "trapboom123" has an effect only before that.
 */
#include "enemies/LevelBoss.hpp"

#include "flow/SceneCatalogue.hpp"
#include "platform/Scenes.hpp"
#include "platform/World.hpp"

namespace tt {
namespace {

constexpr float kUnlockRemovalSeconds = 0.5f;

}  // namespace

void LevelBoss::update() { trap->setActive(haveKey); }

void LevelBoss::onCollisionEnter(Object& other) {
    if (other.tag() != "win") return;
    haveKey = true;
    anHelp->setInteger("state", 2);
    ctx().world().destroy(other);
    stopaudio->setActive(false);
    newaudio->setActive(true);
    audioSource->playOneShot(key);
}

void LevelBoss::onTriggerEnter(Object& other) {
    const std::string& name = other.name();
    if (haveKey) {
        if (name == "trapboom123") enemy1->setActive(true);
        if (name == "unlock") {
            help->setSimulated(true);
            end->setActive(true);
            // The area lasts another half second; clearing haveKey below keeps a second entry from
            // opening the exit again.
            ctx().world().destroy(other, kUnlockRemovalSeconds);
            haveKey = false;
            audioSource->playOneShot(unlock);
        }
    }
    if (name == "endgame") ctx().scenes().load(scenes::endGame);
}

TT_REGISTER_COMPONENT(LevelBoss);

}  // namespace tt
