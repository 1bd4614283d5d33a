// The menu and panel buttons: guarded level loads, pause and resume, scene
// changes, language and sound switches, and the language variants of a scene.
#pragma once

#include <string_view>

#include "flow/SceneCatalogue.hpp"
#include "platform/Fields.hpp"
#include "platform/ShowsLanguage.hpp"

namespace tt {

class LoadScence final : public Component, public ShowsLanguage {
public:
    static constexpr const char* kTypeName = "LoadScence";
    static void describe(Fields<LoadScence>& f);

    Ref<Object> pnlPauseGame;
    Ref<Object> pnlPauseGameKorea, pnlPauseGameUK;
    Ref<Object> pnlCompletedGameKorea, pnlCompletedGameUK;
    Ref<Object> pnlWarningLife;
    Ref<Object> txtBackKorea, txtBackUK;
    Ref<Object> txtLevelKorea, txtLevelUK;
    Ref<Object> audioPause;  // hidden while the pause panel is open
    Ref<Object> pnlHelp;
    Ref<Object> fb, gmail;
    Ref<Object> hidefb, hidegmail;
    Ref<Object> korea, uk;
    Ref<Object> koreaImage, ukImage;
    Ref<Object> koreaEndGame, ukEndGame;

    void start() override;
    // The language variants of the active scene in the stored language.
    void showLanguage() override;

    // Guarded loads: refused with the life warning panel while no lives are left.
    void Level1() { guardedLoad(scenes::level(1)); }
    void Level2() { guardedLoad(scenes::level(2)); }
    void Level3() { guardedLoad(scenes::level(3)); }
    void Level4() { guardedLoad(scenes::level(4)); }
    void Level5() { guardedLoad(scenes::level(5)); }
    void Level6() { guardedLoad(scenes::level(6)); }
    void Level7() { guardedLoad(scenes::level(7)); }
    void Level8() { guardedLoad(scenes::level(8)); }
    void Level9() { guardedLoad(scenes::level(9)); }
    void Level10() { guardedLoad(scenes::level(10)); }
    void Level1Part2() { guardedLoad(scenes::part2Level(1)); }
    void Level2Part2() { guardedLoad(scenes::part2Level(2)); }
    void Level3Part2() { guardedLoad(scenes::part2Level(3)); }
    void ComeBoss() { guardedLoad(scenes::comeBoss); }
    void Boss() { guardedLoad(scenes::boss); }
    void ComeBoss2() { guardedLoad(scenes::comeBoss2); }
    void Boss2() { guardedLoad(scenes::boss2); }

    void NextLevel();
    void LoadThisScene();
    void LevelSelect();
    void ReturnMenu();
    void AboutUs();
    void ExitGame();
    void PauseGame();
    void Resume();
    void MuteAudio();
    void LanguageKorea();
    void LanguageUK();
    void OpenPnlHelp();
    void ClosePnlHelp();
    void ClosePnlWarningLife();
    void fab();
    void googl();

private:
    void guardedLoad(std::string_view scene);
    // Switches the language variants this scene has: each Korean object on
    // and its English twin off for Korean, the reverse for English.
    void showPairs(std::string_view scene, bool korean);
};

}  // namespace tt
