/*
 * Runs the settings screen: button operations and menu presses change PlayerSettings, the store or
 * the audio, and show() reads those values back every frame to fill the texts, bars and
 * highlights. A handler therefore need not update its own row, and a change made by another route
 * appears as well. start() has to call resolve() before show(), which works only through the
 * references kept in parts_. SettingsLink and BackToGame share returnScene(), which carries the
 * name of the screen to go back to across the scene load.
 */
#include "flow/SettingsMenu.hpp"

#include "flow/KeyLabels.hpp"
#include "flow/SceneCatalogue.hpp"
#include "flow/SceneChange.hpp"

#include <cmath>
#include <cstdio>

#include "platform/Presentation.hpp"
#include "platform/Scenes.hpp"
#include "platform/ShowsLanguage.hpp"
#include "platform/Store.hpp"
#include "platform/Time.hpp"
#include "platform/World.hpp"
#include "state/Keys.hpp"

namespace tt {
namespace {

constexpr const char* kSettingsScene = "Settings";

// The screen the settings were opened from; the menu when none was recorded.
std::string& returnScene() {
    // Static, so the name outlives the objects of the scene that recorded it. Empty means none
    // recorded.
    static std::string scene;
    return scene;
}

const char* actionLabel(Action a, bool korean) {
    // As the rows are labelled.
    static const char* en[] = {"Run left", "Run right", "Jump", "Pause"};
    static const char* ko[] = {"왼쪽으로", "오른쪽으로", "점프", "일시 정지"};
    // The enum value is the index, so both tables must keep the order of Action and have an entry
    // for each action; Action::Count would read past their end.
    return (korean ? ko : en)[static_cast<size_t>(a)];
}

// Relies on the four binding rows standing next to each other in Row, with RowKeyLeft first and
// RowKeyPause last.
bool bindingRow(int row) { return row >= SettingsMenu::RowKeyLeft && row <= SettingsMenu::RowKeyPause; }

// A controller button as the screen words it.
std::string padLabel(const std::string& name, bool korean) {
    static const std::pair<const char*, const char*> dpad[] = {
        {"DpadUp", "up"}, {"DpadDown", "down"}, {"DpadLeft", "left"}, {"DpadRight", "right"}};
    // Paired with dpad by index, so the two tables must keep the same order: "DpadLeft" is entry 2
    // in both and becomes "D-pad left" or "십자 왼쪽".
    static const char* dpadKo[] = {"위", "아래", "왼쪽", "오른쪽"};
    for (size_t i = 0; i < std::size(dpad); ++i)
        if (name == dpad[i].first) return korean ? std::string("십자 ") + dpadKo[i] : std::string("D-pad ") + dpad[i].second;
    // Other buttons keep their own name in both languages.
    return name;
}

std::string percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; }

Ref<UiText> textOf(World& world, std::string_view name) {
    Object* o = world.find(name);
    return o ? o->text() : nullptr;
}

// An empty reference is skipped, so show() can pass on texts that resolve() did not find.
void setText(const Ref<UiText>& text, std::string_view value) {
    if (UiText* t = text.get()) t->setText(value);
}

}  // namespace

void SettingsLink::Open() {
    if (Object* panel = ctx().world().find("SettingsPanel")) {
        // The panel opens over the running scene: nothing is recorded in returnScene() and the
        // time scale is left alone, so a level stopped beneath it stays stopped.
        panel->setActive(true);
        return;
    }
    const std::string& from = ctx().scenes().activeName();
    // Opened from the settings scene itself, nothing is recorded; otherwise BackToGame would load
    // the settings again.
    returnScene() = from == kSettingsScene ? std::string() : from;
    ctx().scenes().load(kSettingsScene);
    // Unlike resumeTime, this leaves the stored pause flag as it was; BackToGame clears it through
    // resumeAndLoad.
    ctx().time().setTimeScale(1);
}

void SettingsMenu::describe(Fields<SettingsMenu>& f) {
    f.field("sample", &SettingsMenu::sample);
    f.op("MusicDown", &SettingsMenu::MusicDown).op("MusicUp", &SettingsMenu::MusicUp);
    f.op("EffectsDown", &SettingsMenu::EffectsDown).op("EffectsUp", &SettingsMenu::EffectsUp);
    // The number is the volume in tenths: "Music7" calls MusicAt<7>, which sets 0.7.
    f.op("Music0", &SettingsMenu::MusicAt<0>).op("Music1", &SettingsMenu::MusicAt<1>)
        .op("Music2", &SettingsMenu::MusicAt<2>).op("Music3", &SettingsMenu::MusicAt<3>)
        .op("Music4", &SettingsMenu::MusicAt<4>).op("Music5", &SettingsMenu::MusicAt<5>)
        .op("Music6", &SettingsMenu::MusicAt<6>).op("Music7", &SettingsMenu::MusicAt<7>)
        .op("Music8", &SettingsMenu::MusicAt<8>).op("Music9", &SettingsMenu::MusicAt<9>)
        .op("Music10", &SettingsMenu::MusicAt<10>);
    f.op("Effects0", &SettingsMenu::EffectsAt<0>).op("Effects1", &SettingsMenu::EffectsAt<1>)
        .op("Effects2", &SettingsMenu::EffectsAt<2>).op("Effects3", &SettingsMenu::EffectsAt<3>)
        .op("Effects4", &SettingsMenu::EffectsAt<4>).op("Effects5", &SettingsMenu::EffectsAt<5>)
        .op("Effects6", &SettingsMenu::EffectsAt<6>).op("Effects7", &SettingsMenu::EffectsAt<7>)
        .op("Effects8", &SettingsMenu::EffectsAt<8>).op("Effects9", &SettingsMenu::EffectsAt<9>)
        .op("Effects10", &SettingsMenu::EffectsAt<10>);
    f.op("ToggleSound", &SettingsMenu::ToggleSound).op("ToggleLanguage", &SettingsMenu::ToggleLanguage);
    f.op("ToggleFullscreen", &SettingsMenu::ToggleFullscreen).op("ToggleVsync", &SettingsMenu::ToggleVsync);
    f.op("ScaleDown", &SettingsMenu::ScaleDown).op("ScaleUp", &SettingsMenu::ScaleUp);
    f.op("RebindLeft", &SettingsMenu::RebindLeft).op("RebindRight", &SettingsMenu::RebindRight);
    f.op("RebindJump", &SettingsMenu::RebindJump).op("RebindPause", &SettingsMenu::RebindPause);
    f.op("RebindPadLeft", &SettingsMenu::RebindPadLeft).op("RebindPadRight", &SettingsMenu::RebindPadRight);
    f.op("RebindPadJump", &SettingsMenu::RebindPadJump).op("RebindPadPause", &SettingsMenu::RebindPadPause);
    // "Back" is the one operation here whose name differs from its method, BackToGame.
    f.op("ResetKeys", &SettingsMenu::ResetKeys).op("Back", &SettingsMenu::BackToGame);
    f.op("Activate", &SettingsMenu::Activate);
}

// May be null, so each use in this class tests the result first.
PlayerSettings* SettingsMenu::settings() const { return ctx().settings(); }

// Any stored value other than keys::korean counts as English.
bool SettingsMenu::korean() const { return ctx().store().getInt(keys::language) == keys::korean; }

void SettingsMenu::start() {
    resolve();
    focus_ = 0;
    column_ = 0;
    // No row or column is -1, so the first show() finds a difference and sets every highlight,
    // whatever state the scene left them in.
    shownFocus_ = -1;
    shownColumn_ = -1;
    show();
}

void SettingsMenu::update() {
    // Presses are handled before drawing, so their effect is visible in the same frame.
    navigate();
    show();
}

void SettingsMenu::setMusic(float v) {
    if (auto* s = settings()) s->setMusicVolume(v);
}
void SettingsMenu::setEffects(float v) {
    if (auto* s = settings()) s->setEffectsVolume(v);
    // Must follow the volume change, or the sample would be heard at the old level.
    playSample();
}
void SettingsMenu::stepMusic(int d) {
    // The sum is passed on without a limit here: a step up from 1.0 asks PlayerSettings for 1.1.
    if (auto* s = settings()) s->setMusicVolume(s->musicVolume() + d * 0.1f);
}
void SettingsMenu::stepEffects(int d) {
    if (auto* s = settings()) s->setEffectsVolume(s->effectsVolume() + d * 0.1f);
    playSample();
}

void SettingsMenu::playSample() {
    // Unlike playOwnSound, a missing audio source or an empty sample means silence, not an
    // exception, so the volume can still be changed.
    if (AudioSource* a = object().audio(); a && !sample.empty()) a->playOneShot(sample);
}

// Pauses the audio as a whole and leaves both volumes alone, so they are the same when sound
// returns.
void SettingsMenu::ToggleSound() { ctx().audio().setPaused(!ctx().audio().paused()); }

void SettingsMenu::ToggleLanguage() {
    ctx().store().setInt(keys::language, korean() ? 0 : keys::korean);
    // Comes after the store write, because the refresh is handed only the world and not the new
    // language.
    refreshSceneLanguage();
}

// The screen's other texts (a level's pause panel, its help, its hint, a
// boss stage's title) switch as when the scene starts.
void SettingsMenu::refreshSceneLanguage() { showLanguageEverywhere(ctx().world()); }

void SettingsMenu::ToggleFullscreen() {
    if (auto* s = settings()) s->setFullscreen(!s->fullscreen());
}
void SettingsMenu::ScaleDown() {
    if (auto* s = settings()) s->stepWindowScale(-1);
}
void SettingsMenu::ScaleUp() {
    if (auto* s = settings()) s->stepWindowScale(1);
}
void SettingsMenu::ToggleVsync() {
    if (auto* s = settings()) s->setVsync(!s->vsync());
}

void SettingsMenu::rebind(Action a) {
    // Only starts the wait. PlayerSettings takes the new key, and show() follows the progress
    // through rebinding() and notice().
    if (auto* s = settings()) s->startRebind(a);
}

void SettingsMenu::rebindPad(Action a) {
    if (auto* s = settings()) s->startPadRebind(a);
}

void SettingsMenu::ResetKeys() {
    if (auto* s = settings()) s->resetKeys();
}

void SettingsMenu::BackToGame() {
    // PlayerSettings belongs to the context and not to this panel, so a rebind left waiting could
    // outlast it.
    if (auto* s = settings()) s->cancelRebind();
    if (ctx().scenes().activeName() != kSettingsScene) {
        // Over a level only the panel goes away; the pause flag and the time scale stay as they
        // were.
        object().setActive(false);
        return;
    }
    // Has to be a copy: returnScene() gives a reference, and the next line empties the string
    // behind it.
    std::string to = returnScene();
    returnScene().clear();
    if (to.empty()) to = scenes::menu;
    // A level opened again starts running, as from the level select screen.
    resumeAndLoad(ctx(), to);
}

void SettingsMenu::navigate() {
    PlayerSettings* s = settings();
    if (!s) return;
    // Presses are taken in order, so Down followed by Right in one frame acts on the row just
    // reached.
    for (Key k : s->menuPresses()) {
        switch (k) {
            case Key::Up:
            // Adding RowCount before subtracting keeps the left side from going negative: from row
            // 0, (0 + 13 - 1) % 13 = 12, the last row, while -1 % 13 would stay -1 and match no
            // row.
            case Key::W: focus_ = (focus_ + RowCount - 1) % RowCount; break;
            case Key::Down:
            case Key::S: focus_ = (focus_ + 1) % RowCount; break;
            case Key::Left:
            case Key::A: activate(focus_, -1); break;
            case Key::Right:
            case Key::D: activate(focus_, 1); break;
            // Enter and Escape are the panel's hotkeys.
            case Key::Space: activate(focus_, 0); break;
            default: break;
        }
    }
}

// direction: -1 left, +1 right, 0 Enter.
void SettingsMenu::activate(int row, int direction) {
    switch (row) {
        // A plain press has direction 0, which would change nothing, so it counts as a step up.
        case RowMusic: stepMusic(direction == 0 ? 1 : direction); break;
        case RowEffects: stepEffects(direction == 0 ? 1 : direction); break;
        // The switches ignore the direction: left, right and a press each flip them.
        case RowSound: ToggleSound(); break;
        case RowLanguage: ToggleLanguage(); break;
        case RowFullscreen: ToggleFullscreen(); break;
        // Direction 0 falls to ScaleUp, the same as right.
        case RowScale: direction < 0 ? ScaleDown() : ScaleUp(); break;
        case RowVsync: ToggleVsync(); break;
        case RowKeyLeft:
        case RowKeyRight:
        case RowKeyJump:
        case RowKeyPause:
            // Left and right only pick the column; a press then starts the rebind for that column.
            // The row offset serves as the Action, so the binding rows must follow the order of
            // Action: RowKeyJump gives 9 - 7 = 2.
            if (direction != 0) column_ = direction > 0 ? 1 : 0;
            else if (column_ == 1) rebindPad(static_cast<Action>(row - RowKeyLeft));
            else rebind(static_cast<Action>(row - RowKeyLeft));
            break;
        case RowResetKeys:
            // Sideways presses are ignored here and on the Back row, so only a deliberate press
            // resets the bindings or leaves.
            if (direction == 0) ResetKeys();
            break;
        case RowBack:
            if (direction == 0) BackToGame();
            break;
        default: break;
    }
}

void SettingsMenu::resolve() {
    World& world = ctx().world();
    Parts& p = parts_;
    p.english = world.find("SettingsUK");
    p.korean = world.find("SettingsKorea");
    // The number in the name is the Row value, so inserting or moving a row also means renumbering
    // the scene's Focus objects.
    for (int i = 0; i < RowCount; ++i) p.focus[i] = world.find("Focus" + std::to_string(i));
    // Counted from the first binding row: "FocusPad0" belongs to RowKeyLeft.
    for (size_t i = 0; i < p.padFocus.size(); ++i) p.padFocus[i] = world.find("FocusPad" + std::to_string(i));
    p.musicFill = world.find("MusicFill");
    p.effectsFill = world.find("EffectsFill");
    p.musicValue = textOf(world, "MusicValue");
    p.effectsValue = textOf(world, "EffectsValue");
    p.soundValue = textOf(world, "SoundValue");
    p.languageValue = textOf(world, "LanguageValue");
    p.fullscreenValue = textOf(world, "FullscreenValue");
    p.scaleValue = textOf(world, "ScaleValue");
    p.vsyncValue = textOf(world, "VsyncValue");
    // "KeyJumpValue", "PadJumpValue": each action's key and button.
    for (size_t i = 0; i < p.keyValues.size(); ++i) {
        const std::string action(kActionNames[i]);
        p.keyValues[i] = textOf(world, "Key" + action + "Value");
        p.padValues[i] = textOf(world, "Pad" + action + "Value");
    }
    p.notice = textOf(world, "NoticeText");
}

void SettingsMenu::show() {
    const Parts& p = parts_;
    const bool ko = korean();
    if (Object* o = p.english.get()) o->setActive(!ko);
    if (Object* o = p.korean.get()) o->setActive(ko);
    // Highlights are switched only when the row or column has moved since the last show().
    if (focus_ != shownFocus_ || column_ != shownColumn_) {
        // column_ keeps its value on other rows, so it counts only on a binding row. With column_
        // 1, row 5 lights "Focus5"; row 9 lights "FocusPad2" and leaves "Focus9" off.
        const bool padCell = bindingRow(focus_) && column_ == 1;
        for (int i = 0; i < RowCount; ++i)
            if (Object* o = p.focus[i].get()) o->setActive(i == focus_ && !padCell);
        for (int i = RowKeyLeft; i <= RowKeyPause; ++i)
            if (Object* o = p.padFocus[i - RowKeyLeft].get()) o->setActive(i == focus_ && padCell);
        shownFocus_ = focus_;
        shownColumn_ = column_;
    }
    const char* on = ko ? "켜짐" : "On";
    const char* off = ko ? "꺼짐" : "Off";
    setText(p.soundValue, ctx().audio().paused() ? off : on);
    setText(p.languageValue, ko ? "한국어" : "English");
    PlayerSettings* s = settings();
    // Language and sound do not come from PlayerSettings, so they are already shown by this point.
    if (!s) return;
    auto fill = [](const Ref<Object>& bar, float v) {
        if (Object* o = bar.get())
            if (auto* layout = o->part<UiLayout>()) {
                constexpr float kTrack = 200;  // the bar's full width on the screen
                const Vec2 size = layout->size();
                // The size is set only when it is off by more than half a unit, which spares the
                // layout a write every frame: volume 0.7 asks for 140, and a bar at 139.8 is left
                // alone. The height is kept.
                if (std::fabs(size.x - kTrack * v) > 0.5f) layout->setSize({kTrack * v, size.y});
            }
    };
    fill(p.musicFill, s->musicVolume());
    fill(p.effectsFill, s->effectsVolume());
    setText(p.musicValue, percent(s->musicVolume()));
    setText(p.effectsValue, percent(s->effectsVolume()));
    setText(p.fullscreenValue, s->fullscreen() ? (ko ? "전체 화면" : "Fullscreen") : (ko ? "창 모드" : "Window"));
    // Room for six significant digits with sign and exponent, the two UTF-8 bytes of the sign "×"
    // and the terminator; 1.5 gives "1.5×" and 2 gives "2×".
    char scale[16];
    std::snprintf(scale, sizeof scale, "%g×", s->windowScale());
    setText(p.scaleValue, scale);
    setText(p.vsyncValue, s->vsync() ? on : off);

    // Filled in by rebinding(), and meaningful only while that returns true.
    Action waiting{};
    const bool rebinding = s->rebinding(waiting);
    const bool pad = rebinding && s->rebindingPad();
    for (size_t i = 0; i < static_cast<size_t>(Action::Count); ++i) {
        const auto a = static_cast<Action>(i);
        // The ellipsis marks the one cell waiting for input; the action's other column goes on
        // showing its binding.
        setText(p.keyValues[i], rebinding && !pad && a == waiting ? "…" : keyLabel(s->keyFor(a), ko));
        setText(p.padValues[i], pad && a == waiting ? "…" : padLabel(s->padFor(a), ko));
    }
    const PlayerSettings::Notice n = s->notice();
    // Names in notices are as the screen shows them.
    const std::string name = n.pad ? padLabel(n.key, ko) : keyLabel(n.key, ko);
    const char* what = n.pad ? "button" : "key";
    // Korean particles follow the word: 키 ends in a vowel, 버튼 does not.
    const char* topic = n.pad ? "버튼은" : "키는";
    const char* objectWord = n.pad ? "버튼을" : "키를";
    const char* itIs = n.pad ? "버튼이에요" : "키예요";
    std::string notice;
    // A refusal takes precedence over the prompt, so the player learns why the last press was not
    // accepted while the wait goes on. A Bound notice gives way to the prompt of a newer rebind.
    if (rebinding && n.kind != PlayerSettings::Notice::Taken && n.kind != PlayerSettings::Notice::Reserved) {
        if (pad)
            notice = ko ? std::string("'") + actionLabel(waiting, true) + "'에 쓸 새 버튼을 누르세요 (Back: 취소)"
                        : std::string("Press the new controller button for ") + actionLabel(waiting, false) +
                              " (Back cancels)";
        else
            notice = ko ? std::string("'") + actionLabel(waiting, true) + "'에 쓸 새 키를 누르세요 (Esc: 취소)"
                        : std::string("Press the new key for ") + actionLabel(waiting, false) + " (Esc cancels)";
    } else if (n.kind == PlayerSettings::Notice::Taken) {
        notice = ko ? name + " " + topic + " 이미 '" + actionLabel(n.other, true) + "'에 쓰이고 있어요. 다른 " +
                          objectWord + " 눌러 주세요."
                    : name + " is taken by " + actionLabel(n.other, false) + ". Try another " + what + ".";
    } else if (n.kind == PlayerSettings::Notice::Reserved) {
        notice = ko ? name + " " + topic + " 게임이 쓰는 " + itIs + ". 다른 " + objectWord + " 눌러 주세요."
                    : name + " is kept for the game. Press another " + what + ".";
    } else if (n.kind == PlayerSettings::Notice::Bound) {
        notice = ko ? std::string(actionLabel(n.action, true)) + ": " + name
                    : std::string(actionLabel(n.action, false)) + " is now " + name;
    }
    // Also set when no branch applied: the empty string clears the previous message.
    setText(p.notice, notice);
}

TT_REGISTER_COMPONENT(SettingsLink);
TT_REGISTER_COMPONENT(SettingsMenu);

}  // namespace tt
