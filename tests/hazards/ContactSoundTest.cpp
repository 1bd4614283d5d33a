// Sounds of bodies meeting things: heard when the body came in fast enough,
// near the character and meeting what it names.
#include "traps/TrapFixture.hpp"

namespace tt::test {
namespace {

class ContactSoundTest : public TrapFixture {
protected:
    int heard(const std::string& on) { return traceEndingWith("sound boom on " + on); }
};

TEST_F(ContactSoundTest, HeardOnlyFastNearAndOnWhatItNames) {
    load("contactsound");
    frames(150);
    struct Case {
        const char* object;
        int heard;
        const char* why;
    } cases[] = {
        {"near", 1, "a landing from a fall next to the character"},
        {"far", 0, "out of earshot of the character"},
        {"gentle", 0, "set down slower than its least speed"},
        {"gear", 1, "the wall zone passes, the limit zone sounds"},
        {"wet", 1, "through the water in silence, then onto the street"},
        {"bouncy", 1, "a quick bounce is part of the same landing"},
    };
    for (const Case& c : cases) EXPECT_EQ(heard(c.object), c.heard) << c.object << ": " << c.why;
    EXPECT_LT(obj("gear").position().y, 1.5f) << "the gear has passed both zones";
    EXPECT_EQ(errors(), "");
}

}  // namespace
}  // namespace tt::test
