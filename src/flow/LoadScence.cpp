/*
 * Handles the buttons of menus and in-game panels and picks the language variants of a scene. The
 * level buttons go through guardedLoad(), which looks at the stored life count first, while retry,
 * next level, level select and menu go straight to resumeAndLoad(). A pause is spread over a
 * stored flag, two objects and the time scale, which PauseGame() and Resume() set to opposite
 * states. For the language, the scene's name selects a table of object pairs and the stored number
 * decides which half of each pair is shown.
 */
#include "flow/LoadScence.hpp"

#include <algorithm>
#include <span>
#include <string>

#include "flow/SceneChange.hpp"
#include "platform/Log.hpp"
#include "platform/Presentation.hpp"
#include "platform/Scenes.hpp"
#include "platform/Store.hpp"
#include "platform/Time.hpp"
#include "state/Keys.hpp"

namespace tt {
namespace {

// Holds pointers to members rather than objects, so the tables below can be constants shared by
// every instance; showPairs() applies them to its own object with this->*.
struct LanguagePair {
    Ref<Object> LoadScence::*korean;
    Ref<Object> LoadScence::*english;
};

constexpr LanguagePair kMenuPairs[] = {
    {&LoadScence::korea, &LoadScence::uk},
    {&LoadScence::koreaImage, &LoadScence::ukImage},
};
constexpr LanguagePair kEndGamePairs[] = {
    {&LoadScence::koreaEndGame, &LoadScence::ukEndGame},
};
constexpr LanguagePair kLevelSelectPairs[] = {
    {&LoadScence::txtBackKorea, &LoadScence::txtBackUK},
    {&LoadScence::txtLevelKorea, &LoadScence::txtLevelUK},
};
constexpr LanguagePair kPanelPairs[] = {
    {&LoadScence::pnlPauseGameKorea, &LoadScence::pnlPauseGameUK},
    {&LoadScence::pnlCompletedGameKorea, &LoadScence::pnlCompletedGameUK},
};

// Playable scenes whose pause and completion panels come in two languages.
// "2Level3" and the second chapter's boss stages have no such variants.
bool hasPanelPairs(std::string_view scene) {
    for (int n = 1; n <= scenes::kFirstChapterLevels; ++n)
        if (scene == scenes::level(n)) return true;
    for (int n = 1; n <= 2; ++n)
        if (scene == scenes::part2Level(n)) return true;
    return scene == scenes::comeBoss || scene == scenes::boss;
}

// The spans view the constant tables above, so they stay valid after the return. A scene without
// variants gets an empty span, and showPairs() then does nothing.
std::span<const LanguagePair> languagePairsOf(std::string_view scene) {
    if (scene == scenes::menu) return kMenuPairs;
    if (scene == scenes::endGame) return kEndGamePairs;
    if (scene == scenes::levelSelect) return kLevelSelectPairs;
    if (hasPanelPairs(scene)) return kPanelPairs;
    return {};
}

}  // namespace

// The registered names are plain strings, separate from the members they point to: renaming a
// member here leaves its registered name as it was.
void LoadScence::describe(Fields<LoadScence>& f) {
    f.field("pnlPauseGame", &LoadScence::pnlPauseGame)
        .field("pnlPauseGameKorea", &LoadScence::pnlPauseGameKorea)
        .field("pnlPauseGameUK", &LoadScence::pnlPauseGameUK)
        .field("pnlCompletedGameKorea", &LoadScence::pnlCompletedGameKorea)
        .field("pnlCompletedGameUK", &LoadScence::pnlCompletedGameUK)
        .field("pnlWarningLife", &LoadScence::pnlWarningLife)
        .field("txtBackKorea", &LoadScence::txtBackKorea)
        .field("txtBackUK", &LoadScence::txtBackUK)
        .field("txtLevelKorea", &LoadScence::txtLevelKorea)
        .field("txtLevelUK", &LoadScence::txtLevelUK)
        .field("audioPause", &LoadScence::audioPause)
        .field("pnlHelp", &LoadScence::pnlHelp)
        .field("fb", &LoadScence::fb)
        .field("gmail", &LoadScence::gmail)
        .field("hidefb", &LoadScence::hidefb)
        .field("hidegmail", &LoadScence::hidegmail)
        .field("korea", &LoadScence::korea)
        .field("uk", &LoadScence::uk)
        .field("koreaImage", &LoadScence::koreaImage)
        .field("ukImage", &LoadScence::ukImage)
        .field("koreaEndGame", &LoadScence::koreaEndGame)
        .field("ukEndGame", &LoadScence::ukEndGame);
    f.op("Level1", &LoadScence::Level1)
        .op("Level2", &LoadScence::Level2)
        .op("Level3", &LoadScence::Level3)
        .op("Level4", &LoadScence::Level4)
        .op("Level5", &LoadScence::Level5)
        .op("Level6", &LoadScence::Level6)
        .op("Level7", &LoadScence::Level7)
        .op("Level8", &LoadScence::Level8)
        .op("Level9", &LoadScence::Level9)
        .op("Level10", &LoadScence::Level10)
        .op("Level1Part2", &LoadScence::Level1Part2)
        .op("Level2Part2", &LoadScence::Level2Part2)
        .op("Level3Part2", &LoadScence::Level3Part2)
        .op("ComeBoss", &LoadScence::ComeBoss)
        .op("Boss", &LoadScence::Boss)
        .op("ComeBoss2", &LoadScence::ComeBoss2)
        .op("Boss2", &LoadScence::Boss2)
        .op("NextLevel", &LoadScence::NextLevel)
        .op("LoadThisScene", &LoadScence::LoadThisScene)
        .op("LevelSelect", &LoadScence::LevelSelect)
        .op("ReturnMenu", &LoadScence::ReturnMenu)
        .op("AboutUs", &LoadScence::AboutUs)
        .op("ExitGame", &LoadScence::ExitGame)
        .op("PauseGame", &LoadScence::PauseGame)
        .op("Resume", &LoadScence::Resume)
        .op("MuteAudio", &LoadScence::MuteAudio)
        .op("LanguageKorea", &LoadScence::LanguageKorea)
        .op("LanguageUK", &LoadScence::LanguageUK)
        .op("OpenPnlHelp", &LoadScence::OpenPnlHelp)
        .op("ClosePnlHelp", &LoadScence::ClosePnlHelp)
        .op("ClosePnlWarningLife", &LoadScence::ClosePnlWarningLife)
        .op("fab", &LoadScence::fab)
        .op("googl", &LoadScence::googl);
}

void LoadScence::start() { showLanguage(); }

void LoadScence::showLanguage() {
    // Both the scene and the language are read afresh on each call, so calling this again after
    // the stored language changes is enough to bring the scene up to date.
    showPairs(ctx().scenes().activeName(), ctx().store().getInt(keys::language) == keys::korean);
}

void LoadScence::showPairs(std::string_view scene, bool korean) {
    for (const LanguagePair& pair : languagePairsOf(scene)) {
        (this->*pair.korean)->setActive(korean);
        (this->*pair.english)->setActive(!korean);
    }
}

// The count is read at the moment of the press, so lives regained while the screen is open count
// at once: with 0 the warning panel opens and the scene stays, with 1 the level loads. A refused
// load returns before resumeAndLoad(), leaving the pause flag and the time scale as they were.
void LoadScence::guardedLoad(std::string_view scene) {
    if (ctx().store().getInt(keys::lives) <= 0) {
        pnlWarningLife->setActive(true);
        return;
    }
    resumeAndLoad(ctx(), scene);
}

// Goes by position in the scene list and does not look at the lives. In a list of 6 scenes, index
// 4 leads to 5; from index 5 the successor would be 6, which equals the count, so nothing is
// loaded.
void LoadScence::NextLevel() {
    Scenes& s = ctx().scenes();
    const int next = s.activeIndex() + 1;
    // The last scene of the list has no successor: stay in it, still finished
    // or paused, so the panel's other buttons keep working.
    if (next >= s.count()) {
        ctx().log().info("NextLevel: '" + s.activeName() + "' is the last scene of the list; staying");
        return;
    }
    resumeAndLoad(ctx(), next);
}

// Reloads by list position, so it works in any listed scene without knowing its name. The life
// count is not checked here.
void LoadScence::LoadThisScene() { resumeAndLoad(ctx(), ctx().scenes().activeIndex()); }

void LoadScence::LevelSelect() { resumeAndLoad(ctx(), scenes::levelSelect); }

void LoadScence::ReturnMenu() { resumeAndLoad(ctx(), scenes::menu); }

// Leaves the pause flag and the time scale alone: the about screen may be
// opened from a paused game.
void LoadScence::AboutUs() { ctx().scenes().load(scenes::aboutUs); }

void LoadScence::ExitGame() {
    resumeTime(ctx());
    ctx().scenes().quit();
}

// Every part set here has its counterpart in Resume(): the stored flag, the panel, the audioPause
// object and the time scale. A further step added to one needs its reverse in the other, or the
// game comes back from a pause only partly restored.
void LoadScence::PauseGame() {
    ctx().store().setInt(keys::pause, 1);
    pnlPauseGame->setActive(true);
    audioPause->setActive(false);
    ctx().time().setTimeScale(0);
}

// Not resumeTime: the time runs again only once the panel is gone, so a
// missing panel leaves the game stopped.
void LoadScence::Resume() {
    audioPause->setActive(true);
    ctx().store().setInt(keys::pause, 0);
    pnlPauseGame->setActive(false);
    ctx().time().setTimeScale(1);
}

// Only toggles; a MuteAudio component stores the state on its next frame.
void LoadScence::MuteAudio() {
    Audio& audio = ctx().audio();
    audio.setPaused(!audio.paused());
}

// Stores the choice first, then switches only the menu's pairs, whichever scene is active.
// Variants in other scenes follow when their own start() reads the stored value.
void LoadScence::LanguageKorea() {
    ctx().store().setInt(keys::language, keys::korean);
    showPairs(scenes::menu, true);
}

// English is stored as 0, but showLanguage() compares only with keys::korean, so whatever differs
// from that is shown as English.
void LoadScence::LanguageUK() {
    ctx().store().setInt(keys::language, 0);
    showPairs(scenes::menu, false);
}

void LoadScence::OpenPnlHelp() { pnlHelp->setActive(true); }
void LoadScence::ClosePnlHelp() { pnlHelp->setActive(false); }
void LoadScence::ClosePnlWarningLife() { pnlWarningLife->setActive(false); }

// Works in one direction: a second press sets the same states again, and no method of this class
// swaps the two objects back.
void LoadScence::fab() {
    fb->setActive(true);
    hidefb->setActive(false);
}

void LoadScence::googl() {
    gmail->setActive(true);
    hidegmail->setActive(false);
}

TT_REGISTER_COMPONENT(LoadScence);

}  // namespace tt
