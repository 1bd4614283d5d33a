// The mixer's voice rule, rendered offline: how many copies of one sound
// sound together, which one gives way, and that giving way is not heard as
// a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/Voices.hpp"

namespace tt::test {
namespace {

constexpr int kRate = 44100;
const int kFade = static_cast<int>(kRate * kVoiceFadeSeconds);

OfflineMix::Clip steady(std::string name, float level, int samples = kRate) {
    return {std::move(name), std::vector<float>(static_cast<size_t>(samples), level)};
}

float largestStep(const std::vector<float>& s) {
    float most = 0;
    for (size_t i = 1; i < s.size(); ++i) most = std::max(most, std::fabs(s[i] - s[i - 1]));
    return most;
}

struct Starts {
    const char* what;
    std::vector<const char*> clips;  // started one after another, 10 samples apart
    int soundingAtOnce;              // right after the last start (a fading copy included)
    int soundingAfterFade;
};

TEST(Voices, CopiesPastTheLimitMakeRoomForTheNewest) {
    const std::vector<Starts> cases = {
        {"five of one sound: the oldest fades", {"blip", "blip", "blip", "blip", "blip"}, 5, 4},
        {"a volley of blasts keeps three", {"explosion", "explosion", "explosion", "explosion"}, 4, 3},
        {"four of two sounds each: none fades",
         {"blip", "bell", "blip", "bell", "blip", "bell", "blip", "bell"}, 8, 8},
        {"at the limit: nothing gives way", {"blip", "blip", "blip", "blip"}, 4, 4},
    };
    for (const Starts& c : cases) {
        SCOPED_TRACE(c.what);
        const OfflineMix::Clip blip = steady("blip", 0.01f), bell = steady("bell", 0.01f),
                               blast = steady("explosion", 0.01f);
        OfflineMix mix(kRate, true);
        std::vector<float> out;
        for (const char* name : c.clips) {
            const std::string n = name;
            mix.playOnce(n == "blip" ? blip : n == "bell" ? bell : blast, 1);
            mix.render(10, out);
        }
        EXPECT_EQ(mix.voices(), c.soundingAtOnce);
        mix.render(kFade + 1, out);
        EXPECT_EQ(mix.voices(), c.soundingAfterFade);
    }
}

TEST(Voices, UnlimitedMixKeepsEveryCopy) {
    const OfflineMix::Clip blast = steady("explosion", 0.01f);
    OfflineMix mix(kRate, false);
    std::vector<float> out;
    for (int i = 0; i < 10; ++i) mix.playOnce(blast, 1);
    mix.render(kFade + 1, out);
    EXPECT_EQ(mix.voices(), 10);
}

TEST(Voices, ACopyThatEndedFreesItsPlace) {
    const OfflineMix::Clip blast = steady("explosion", 0.01f, 100);
    OfflineMix mix(kRate, true);
    std::vector<float> out;
    for (int i = 0; i < 3; ++i) mix.playOnce(blast, 1);
    mix.render(101, out);
    EXPECT_EQ(mix.voices(), 0);
    for (int i = 0; i < 3; ++i) mix.playOnce(blast, 1);
    EXPECT_EQ(mix.voices(), 3);  // none of the new ones had to fade an old one
}

TEST(Voices, MusicNeverGivesWayNorCounts) {
    // Music of the same name as the rain, the rain itself silent: what is
    // heard is the music alone, at its level all through.
    const OfflineMix::Clip music = steady("explosion", 0.2f), rain = steady("explosion", 0.f);
    OfflineMix mix(kRate, true);
    mix.music(&music, 1);
    std::vector<float> out;
    for (int i = 0; i < 8; ++i) {
        mix.playOnce(rain, 1);
        mix.render(200, out);
    }
    mix.render(kFade + 1, out);
    EXPECT_EQ(mix.voices(), 3);
    const auto [lo, hi] = std::minmax_element(out.begin(), out.end());
    EXPECT_FLOAT_EQ(*lo, *hi);
    EXPECT_GT(*lo, 0.1f);
}

TEST(Voices, GivingWayAndSteppingDownAreNotClicks) {
    // Three loud steady copies, then silent ones of the same sound that push
    // them down and out: an abrupt cut or step would move the mix by a good
    // part of a copy's level in one sample.
    const OfflineMix::Clip loud = steady("explosion", 0.2f), quiet = steady("explosion", 0.f);
    OfflineMix mix(kRate, true);
    std::vector<float> out;
    for (int i = 0; i < 3; ++i) mix.playOnce(loud, 1);
    mix.render(100, out);
    for (int i = 0; i < 3; ++i) {
        mix.playOnce(quiet, 1);
        mix.render(kFade * 2, out);
    }
    EXPECT_EQ(mix.voices(), 3);
    EXPECT_NEAR(out.back(), 0, 1e-6);  // every loud copy gone
    const std::vector<float> afterAttack(out.begin() + 1, out.end());
    EXPECT_LT(largestStep(afterAttack), 0.2f * kMixGain / 100);
}

TEST(Voices, GainFadesDeviceSamplesInStraightSteps) {
    // Full-scale stereo frames faded out: small steps all the way, then silence.
    VoiceGain g;
    g.rampTo(0, kRate);
    std::vector<int16_t> s(static_cast<size_t>(kFade + 50) * 2, 32767);
    g.apply(s.data(), kFade + 50, 2);
    int most = 0;
    for (size_t i = 2; i < s.size(); ++i) most = std::max(most, std::abs(s[i] - s[i - 2]));
    EXPECT_LE(most, 32767 / kFade + 2);
    EXPECT_EQ(s[static_cast<size_t>(kFade) * 2], 0);
    EXPECT_EQ(s.back(), 0);
    EXPECT_EQ(s[0], s[1]);  // both channels of a frame get the same gain
    EXPECT_TRUE(g.silent());
}

}  // namespace
}  // namespace tt::test
