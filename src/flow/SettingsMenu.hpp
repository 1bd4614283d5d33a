// The settings panel: volumes, key and controller bindings, the window,
// sound and language; the whole "Settings" scene, or a hidden panel over a
// level's pause panel. Mouse and touch press its buttons and drag its volume
// bars; the keyboard and the controller move a highlight through its rows
// (up/down; on a binding row left/right picks the key or the controller
// column), change the row (left/right) and press it (Enter or A, bound to the
// Activate operation; Escape or B goes back). The screen's objects are found
// by name once, when the panel starts (Focus0..12, FocusPad0..3, MusicFill,
// MusicValue, EffectsFill, EffectsValue, SoundValue, LanguageValue,
// FullscreenValue, ScaleValue, VsyncValue, KeyLeftValue, KeyRightValue,
// KeyJumpValue, KeyPauseValue, PadLeftValue, PadRightValue, PadJumpValue,
// PadPauseValue, NoticeText, SettingsUK, SettingsKorea), so a missing one only
// leaves that part unshown.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/Fields.hpp"
#include "platform/PlayerSettings.hpp"

namespace tt {

// Opens the settings: the scene's own panel "SettingsPanel" where it has
// one (a level), else the "Settings" scene, remembering the screen it was
// opened from so that leaving goes back there.
class SettingsLink final : public Component {
public:
    static constexpr const char* kTypeName = "SettingsLink";
    static void describe(Fields<SettingsLink>& f) { f.op("Open", &SettingsLink::Open); }
    void Open();
};

class SettingsMenu final : public Component {
public:
    static constexpr const char* kTypeName = "SettingsMenu";
    static void describe(Fields<SettingsMenu>& f);

    // The rows the highlight moves through, top to bottom, left column first.
    enum Row { RowMusic, RowEffects, RowSound, RowLanguage, RowFullscreen, RowScale, RowVsync, RowKeyLeft,
               RowKeyRight, RowKeyJump, RowKeyPause, RowResetKeys, RowBack, RowCount };

    // Played once at each effects volume change, so the new level is heard.
    AudioClip sample;

    void start() override;
    void update() override;

    void MusicDown() { stepMusic(-1); }
    void MusicUp() { stepMusic(1); }
    void EffectsDown() { stepEffects(-1); }
    void EffectsUp() { stepEffects(1); }
    template <int N>
    void MusicAt() { setMusic(N / 10.0f); }
    template <int N>
    void EffectsAt() { setEffects(N / 10.0f); }
    void ToggleSound();
    void ToggleLanguage();
    void ToggleFullscreen();
    void ScaleDown();
    void ScaleUp();
    void ToggleVsync();
    void RebindLeft() { rebind(Action::Left); }
    void RebindRight() { rebind(Action::Right); }
    void RebindJump() { rebind(Action::Jump); }
    void RebindPause() { rebind(Action::Pause); }
    void RebindPadLeft() { rebindPad(Action::Left); }
    void RebindPadRight() { rebindPad(Action::Right); }
    void RebindPadJump() { rebindPad(Action::Jump); }
    void RebindPadPause() { rebindPad(Action::Pause); }
    void ResetKeys();
    // Leaves: hides the panel over a level, else back to the screen the
    // settings were opened from.
    void BackToGame();
    void Activate() { activate(focus_, 0); }

    int focus() const { return focus_; }
    // On a binding row: 0 the key, 1 the controller button.
    int column() const { return column_; }

private:
    PlayerSettings* settings() const;
    bool korean() const;
    void setMusic(float v);
    void setEffects(float v);
    void stepMusic(int d);
    void stepEffects(int d);
    void playSample();
    void rebind(Action a);
    void rebindPad(Action a);
    void navigate();
    void activate(int row, int direction);
    void resolve();
    void show();
    void refreshSceneLanguage();

    // The screen's objects, found when the panel starts; show() runs every
    // frame and must not search the scene by name.
    struct Parts {
        Ref<Object> english, korean;
        std::array<Ref<Object>, RowCount> focus;
        std::array<Ref<Object>, static_cast<size_t>(Action::Count)> padFocus;
        Ref<Object> musicFill, effectsFill;
        Ref<UiText> musicValue, effectsValue, soundValue, languageValue, fullscreenValue, scaleValue, vsyncValue;
        std::array<Ref<UiText>, static_cast<size_t>(Action::Count)> keyValues, padValues;
        Ref<UiText> notice;
    };
    Parts parts_;

    int focus_ = 0;
    int column_ = 0;
    int shownFocus_ = -1;
    int shownColumn_ = -1;
};

}  // namespace tt
