#include "enemies/ComeBoss.hpp"

#include "platform/Random.hpp"
#include "platform/Time.hpp"
#include "platform/World.hpp"

namespace tt {
namespace {

// `lastBoomTime` keeps the game clock as a float; without this slack its
// rounding makes a one-second wait last 61 frames every now and then.
constexpr double kClockSlack = 1e-4;

}  // namespace

void ComeBoss::update() {
    if (i > kVolleys - 1) return;
    if (ctx().time().time() + kClockSlack < static_cast<double>(lastBoomTime) + boomTime) return;

    ++i;
    // Later volleys are heavier: 1 bomb, then 2 from the fourth, 3 from the
    // seventh and 4 from the tenth (30 in all).
    const int32_t bombs = 1 + (i >= 4) + (i >= 7) + (i >= 10);
    for (int32_t n = 0; n < bombs; ++n) ThrowBoom();
    if (i == 4) ThrowKeyBlue();
    if (i == 6) ThrowKeyGreen();
    if (i == 10) ThrowKeyYellow();
}

void ComeBoss::ThrowBoom() {
    Random& random = ctx().random();
    const float x = static_cast<float>(random.range(-600, 439)) / 100.0f;
    const float y = static_cast<float>(random.range(600, 649)) / 100.0f;
    ctx().world().instantiate(boom, {x, y, 0});
    UpdateBoomTime();
}

void ComeBoss::ThrowKeyBlue() { throwKey(keyBlue); }
void ComeBoss::ThrowKeyGreen() { throwKey(keyGreen); }
void ComeBoss::ThrowKeyYellow() { throwKey(keyYellow); }

void ComeBoss::throwKey(const Template& keyTemplate) {
    const float x = static_cast<float>(ctx().random().range(-58, 40)) / 10.0f;
    ctx().world().instantiate(keyTemplate, {x, 5, 0});
    UpdateBoomTime();
}

// Every throw restarts the wait, so the last throw of a volley sets the pause
// before the next one.
void ComeBoss::UpdateBoomTime() {
    lastBoomTime = static_cast<float>(ctx().time().time());
    boomTime = ctx().random().range(minTime, maxTime);
}

void ComeBoss::onCollisionEnter(Object& other) {
    const std::string& tag = other.tag();
    const std::string& name = other.name();
    if (tag == "keyblue") takeKey(other, haveblue, blue);
    if (tag == "keygreen") takeKey(other, havegreen, green);
    if (tag == "keyyellow") takeKey(other, haveyellow, yellow);
    // A held key is never used up: it opens every door of its colour.
    if (name == "unlockyellow" && haveyellow) openDoor(other);
    if (name == "unlockblue" && haveblue) openDoor(other);
    if (name == "unlockgreen" && havegreen) openDoor(other);
}

void ComeBoss::takeKey(Object& keyObject, bool& have, Ref<UiText>& counter) {
    have = true;
    keyObject.setActive(false);
    counter->setText("1/1");
    audioSource->playOneShot(key);
}

void ComeBoss::openDoor(Object& doorObject) {
    ctx().world().destroy(doorObject);
    audioSource->playOneShot(door);
}

TT_REGISTER_COMPONENT(ComeBoss);

}  // namespace tt
