/*
 * Runs the shared ramming-box steps and puts a vehicle test between the move and the charge
 * checks. A box knocked loose rolls on with die set, which bars new charges until an obstacle
 * collision wrecks it.
 */
#include "enemies/TaranBox.hpp"

#include "enemies/RamBoxSteps.hpp"

namespace tt {

void TaranBox::start() { rambox::setUp(*this); }

void TaranBox::update() {
    if (!rambox::frameSteps(*this)) return;
    Object& box = object();
    Object& vehicle = *xe;
    const Vec2 v = required(vehicle.body(), "body").velocity();
    vXe = std::sqrt(v.x * v.x + v.y * v.y);
    // Height and direction do not count: 5 units away along x, velocity (0, -6) gives speed 6 and
    // is enough.
    if (std::fabs(vehicle.position().x - box.position().x) <= rambox::kVehicleRange && vXe >= rambox::kVehicleSpeed) {
        required(box.body(), "body").setType(BodyType::Dynamic);
        die = true;
    }
    AttRight();
    AttLeft();
}

void TaranBox::onCollisionEnter(Object& other) { rambox::collide(*this, other); }

void TaranBox::onTriggerEnter(Object& other) { rambox::enterTrigger(*this, other); }

void TaranBox::AttRight() { rambox::attRight(*this); }

void TaranBox::AttLeft() { rambox::attLeft(*this); }

void TaranBox::TaranBoxDie1() { rambox::dieIntoRollBox(*this); }

void TaranBox::TaranBoxDie() { ctx().world().destroy(object()); }

TT_REGISTER_COMPONENT(TaranBox);

}  // namespace tt
