// The full-screen advert under the player's own hands, through the frontend
// as the window feeds it: keys, controller buttons and mouse clicks against
// the countdown, and the words it shows in either language.
#include <algorithm>
#include <functional>

#include "ads/AdsFixture.hpp"
#include "ads/MyInterstitialAdsScript.hpp"
#include "ads/MyRewardedAdsScript.hpp"
#include "engine/ads/AdPainter.hpp"
#include "engine/render/Image.hpp"
#include "engine/ui/UiParts.hpp"
#include "engine/window/DeviceInput.hpp"
#include "engine/window/Frontend.hpp"
#include "platform/Store.hpp"

namespace tt::test {
namespace {

using Lines = std::vector<std::string>;

class OverlayInputTest : public AdsTest {
public:
    void TearDown() override {
        frontend_.reset();
        AdsTest::TearDown();
    }
    // An interstitial on screen, its countdown run out or not.
    void showInterstitial(bool countedDown, const char* scene = "interstitial") {
        boot();
        frontend_ = std::make_unique<Frontend>(engine());
        load(scene);
        step(31);
        component<MyInterstitialAdsScript>("Interstitial").ShowAd();
        step(countedDown ? static_cast<int>(AdsOptions{}.interstitialSeconds * 60) + 2 : 2);
        ASSERT_TRUE(net().overlay());
        ASSERT_EQ(net().overlay()->closeEnabled, countedDown);
        mark();
    }
    // Frames as the window plays them: its events, then the engine.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            frontend_->beginFrame(nullptr, &devices_);
            engine().frame(Time::kFixedStep);
        }
    }
    // Down and up again between two frames.
    void tapKey(Key k) {
        devices_.key(k, true);
        devices_.key(k, false);
        step();
    }
    void tapPad(PadButton b) {
        devices_.setPad(DeviceInput::Pad{}.with(b));
        step();
        devices_.setPad({});
        step();
    }
    void click(float x, float y, int heldFrames) {
        frontend_->pointers().down(ui::Pointers::kMouse, x, y);
        step(heldFrames);
        frontend_->pointers().up(ui::Pointers::kMouse, x, y);
        step();
    }
    // The frame drawn once `show` has put a rewarded advert over `scene` of
    // the game folder `fixture`, in `language`.
    Image rewardedOver(const char* fixture, const char* scene, int language, const std::function<void()>& show) {
        boot({}, 1, fixture);
        frontend_ = std::make_unique<Frontend>(engine());
        store().setInt("yourlife", 3);
        store().setInt("language", language);
        load(scene);
        step(31);
        show();
        step(2);
        EXPECT_TRUE(net().overlay());
        std::string error;
        auto img = frontend_->renderOffscreen(1280, 720, error);
        EXPECT_TRUE(img) << error;
        return img ? *img : Image{};
    }
    static float closeX() { return AdNetwork::closeButtonRect().x + 40; }
    static float closeY() { return AdNetwork::closeButtonRect().y + 40; }

    std::unique_ptr<Frontend> frontend_;
    DeviceInput devices_;
};

const std::string kClosed = "info: Interstitial ad full screen content closed.";
const std::string kClicked = "info: Interstitial ad was clicked.";

TEST_F(OverlayInputTest, KeysButtonsAndClicksAnswerOnlyOnceTheCloseButtonMayBePressed) {
    struct Case {
        const char* name;
        std::function<void(OverlayInputTest&)> input;
        bool countedDown;
        bool staysOpen;
        Lines seen;
    };
    auto key = [](Key k) { return [k](OverlayInputTest& t) { t.tapKey(k); }; };
    auto pad = [](PadButton b) { return [b](OverlayInputTest& t) { t.tapPad(b); }; };
    const Case cases[] = {
        {"Escape during the countdown", key(Key::Escape), false, true, {}},
        {"Escape after it", key(Key::Escape), true, false, {kClosed}},
        {"Enter during the countdown", key(Key::Enter), false, true, {}},
        {"Enter after it", key(Key::Enter), true, true, {kClicked}},
        {"pad B during the countdown", pad(PadButton::B), false, true, {}},
        {"pad B after it", pad(PadButton::B), true, false, {kClosed}},
        {"pad Back after it", pad(PadButton::Back), true, false, {kClosed}},
        {"pad Start, bound to pause, after it", pad(PadButton::Start), true, false, {kClosed}},
        {"pad A during the countdown", pad(PadButton::A), false, true, {}},
        {"pad A after it", pad(PadButton::A), true, true, {kClicked}},
        {"an unbound pad X after it", pad(PadButton::X), true, true, {}},
        {"a same-frame click on close during the countdown",
         [](OverlayInputTest& t) { t.click(closeX(), closeY(), 0); }, false, true, {}},
        {"a same-frame click on close after it", [](OverlayInputTest& t) { t.click(closeX(), closeY(), 0); },
         true, false, {kClosed}},
        {"a slow click on close after it", [](OverlayInputTest& t) { t.click(closeX(), closeY(), 20); }, true,
         false, {kClosed}},
        {"a same-frame click on the advert after it", [](OverlayInputTest& t) { t.click(640, 360, 0); }, true,
         true, {kClicked}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showInterstitial(c.countedDown);
        if (HasFatalFailure()) return;
        c.input(*this);
        step();
        EXPECT_EQ(net().overlay().has_value(), c.staysOpen);
        EXPECT_EQ(logged(), c.seen);
    }
}

// The key that closes or presses the advert is spent on it: the screen's
// Escape button would otherwise pause or leave the moment the advert goes.
TEST_F(OverlayInputTest, AKeySpentOnTheAdvertPressesNothingBeneathIt) {
    for (Key k : {Key::Escape, Key::Enter}) {
        SCOPED_TRACE(k == Key::Escape ? "Escape" : "Enter");
        showInterstitial(true, "interstitialHotkeys");
        if (HasFatalFailure()) return;
        auto clicks = [this](const char* name) {
            return obj("HUD/" + std::string(name)).part<ui::ButtonPart>()->clicks();
        };
        tapKey(k);
        step();
        EXPECT_EQ(clicks("btnPause") + clicks("btnPlay"), 0u);
        net().clickClose();
        step();
        ASSERT_FALSE(net().overlay());
        tapKey(k);
        EXPECT_EQ(clicks(k == Key::Escape ? "btnPause" : "btnPlay"), 1u) << "once it is gone the keys reach the screen";
    }
}

// A rewarded advert may be left at any time, as by its close button: the
// reward callback comes only with a countdown run out, the lives with the
// close either way.
TEST_F(OverlayInputTest, EscapeLeavesARewardedAdvertAsItsCloseButtonDoes) {
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "left at once");
        boot();
        frontend_ = std::make_unique<Frontend>(engine());
        load("rewarded");
        step(31);
        store().setInt("yourlife", 3);
        component<MyRewardedAdsScript>("RewardButton").ShowAd();
        step(watched ? static_cast<int>(AdsOptions{}.rewardedSeconds * 60) + 2 : 2);
        mark();
        tapKey(Key::Escape);
        step();
        EXPECT_FALSE(net().overlay());
        EXPECT_EQ(logged(), watched ? Lines{"info: Rewarded ad rewarded the user. Type: life, amount: 1."} : Lines{});
        EXPECT_GT(store().getInt("yourlife"), 3);
    }
}

TEST(AdvertWords, EveryOverlayTextComesInBothLanguages) {
    using Kind = AdNetwork::OverlayKind;
    auto overlay = [](Kind kind, double left, bool earned) {
        AdNetwork::OverlayState o{kind};
        o.secondsLeft = left;
        o.rewardEarned = earned;
        return o;
    };
    struct Case {
        AdNetwork::OverlayState overlay;
        const char* english;
        const char* korean;
    };
    for (const Case& c : {Case{overlay(Kind::Rewarded, 8.2, false), "REWARD IN 9", "보상까지 9"},
                          Case{overlay(Kind::Rewarded, 1.0, false), "REWARD IN 1", "보상까지 1"},
                          Case{overlay(Kind::Rewarded, 0, true), "REWARD EARNED", "보상 획득"},
                          Case{overlay(Kind::Interstitial, 3, false), "AD", "광고"},
                          Case{overlay(Kind::BannerLanding, 0, false), "", ""}}) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(AdPainter::countdownLine(c.overlay, false), c.english);
        EXPECT_EQ(AdPainter::countdownLine(c.overlay, true), c.korean);
    }
    EXPECT_EQ(AdPainter::badgeText(false), "AD");
    EXPECT_EQ(AdPainter::badgeText(true), "광고");
    EXPECT_EQ(AdPainter::playNowText(false), "PLAY NOW");
    EXPECT_EQ(AdPainter::playNowText(true), "지금 플레이");
    EXPECT_EQ(AdPainter::playText(false), "PLAY");
    EXPECT_EQ(AdPainter::playText(true), "플레이");
}

// Near-white pixels (the words) inside a rectangle of an image.
int whiteIn(const Image& img, const CanvasRect& box) {
    int n = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); ++x) {
            const Color c = img.at(x, y);
            n += c.r > 235 && c.g > 235 && c.b > 235;
        }
    return n;
}

// The shipped house art carries no words of its own on its buttons: a word
// baked into the picture would stay English under a Korean overlay.
TEST(HouseArt, ItsPlayButtonsAreBlank) {
    struct Case {
        const char* file;
        CanvasRect button;
    } cases[] = {{"ad_house", AdPainter::cardPlayButton({0, 0, 600, 500})},
                 {"banner_728x90", AdPainter::bannerPlayButton({0, 0, 728, 90})},
                 {"banner_320x50", AdPainter::bannerPlayButton({0, 0, 320, 50})}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        const auto file = std::filesystem::path(TT_SOURCE_DIR) / "game/art/ui" / (std::string(c.file) + ".png");
        auto img = loadPng(file, error);
        ASSERT_TRUE(img) << error;
        EXPECT_EQ(whiteIn(*img, c.button), 0);
    }
}

// The Korean line is drawn in the game's Hangul font, not dropped by the
// pixel font, which knows only Latin capitals and digits.
TEST_F(OverlayInputTest, TheCountdownLineIsDrawnInTheStoredLanguage) {
    auto litInCountdown = [this](int language) {
        const Image img = rewardedOver("fixtures/ads", "rewarded", language,
                                       [this] { component<MyRewardedAdsScript>("RewardButton").ShowAd(); });
        std::vector<bool> lit;
        const CanvasRect box = AdNetwork::countdownRect();
        for (int y = static_cast<int>(box.y); img.width && y < static_cast<int>(box.y + box.h); ++y)
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); ++x)
                lit.push_back(img.at(x, y).r > 200);
        return lit;
    };
    const std::vector<bool> english = litInCountdown(0), korean = litInCountdown(1);
    EXPECT_GT(std::count(english.begin(), english.end(), true), 100);
    EXPECT_GT(std::count(korean.begin(), korean.end(), true), 100);
    EXPECT_NE(english, korean);
}

// The shipped game's rewarded advert writes its play button in the stored language.
TEST_F(OverlayInputTest, TheHouseCardsButtonSpeaksTheStoredLanguage) {
    auto shown = [this](int language) {
        return rewardedOver("../game", "LevelSelect", language,
                            [this] { component<MyRewardedAdsScript>("RewardedAds").ShowRewardedAd(); });
    };
    const CanvasRect button = AdPainter::cardPlayButton(AdNetwork::adAreaRect());
    const Image english = shown(0), korean = shown(1);
    ASSERT_GT(english.width, 0);
    ASSERT_GT(korean.width, 0);
    EXPECT_GT(whiteIn(english, button), 200);
    EXPECT_GT(whiteIn(korean, button), 200);
    int differ = 0;
    for (int y = static_cast<int>(button.y); y < static_cast<int>(button.y + button.h); ++y)
        for (int x = static_cast<int>(button.x); x < static_cast<int>(button.x + button.w); ++x)
            differ += english.at(x, y) != korean.at(x, y);
    EXPECT_GT(differ, 200);
}

}  // namespace
}  // namespace tt::test
