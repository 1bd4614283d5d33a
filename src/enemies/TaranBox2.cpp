/*
 * Drives a ramming box purely through the shared steps: frameSteps moves it, then the charge
 * checks read its new position. Only a stomp sets die here, and the same frame's checks then start
 * no charge.
 */
#include "enemies/TaranBox2.hpp"

#include "enemies/RamBoxSteps.hpp"

namespace tt {

void TaranBox2::start() { rambox::setUp(*this); }

void TaranBox2::update() {
    if (!rambox::frameSteps(*this)) return;
    AttRight();
    AttLeft();
}

void TaranBox2::onCollisionEnter(Object& other) { rambox::collide(*this, other); }

void TaranBox2::onTriggerEnter(Object& other) { rambox::enterTrigger(*this, other); }

void TaranBox2::AttRight() { rambox::attRight(*this); }

void TaranBox2::AttLeft() { rambox::attLeft(*this); }

void TaranBox2::TaranBoxDie1() { rambox::dieIntoRollBox(*this); }

void TaranBox2::TaranBoxDie() { ctx().world().destroy(object()); }

TT_REGISTER_COMPONENT(TaranBox2);

}  // namespace tt
