/*
 * Freezes the character, switches its animation and takes a life from the store, then may leave
 * for the level select. The stored count is the only state the steps share.
 */
#include "player/DeathSequence.hpp"

#include "flow/SceneCatalogue.hpp"
#include "flow/SceneChange.hpp"
#include "platform/Context.hpp"
#include "platform/Object.hpp"
#include "platform/Store.hpp"
#include "player/Required.hpp"
#include "state/Keys.hpp"

namespace tt {

void freezeCharacter(Object& character) {
    character.setRotation({0, 0, 0});
    required(character.body(), "body").setSimulated(false);
}

void runDeathSequence(Object& character, LivesCheck check) {
    freezeCharacter(character);
    required(character.animator(), "animator").setInteger("state", 7);
    takeLifeAndCheck(character.ctx(), check);
}

void takeLifeAndCheck(Context& ctx, LivesCheck check) {
    Store& store = ctx.store();
    store.setInt(keys::lives, store.getInt(keys::lives) - 1);
    if (check == LivesCheck::Run) outOfLivesCheck(ctx);
}

bool outOfLivesCheck(Context& ctx) {
    // Runs after the life is taken: going from 1 to 0 loads the level select, from 2 to 1 returns
    // false.
    if (ctx.store().getInt(keys::lives) > 0) return false;
    resumeAndLoad(ctx, scenes::levelSelect);
    return true;
}

}  // namespace tt
