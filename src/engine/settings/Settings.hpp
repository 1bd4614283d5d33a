// The player's own settings, apart from the game's stored state: volumes,
// key bindings and the window. Kept as JSON in the per-user config folder:
//   {"musicVolume": 0.8, "effectsVolume": 1,
//    "keys": {"left": "Left", "right": "Right", "jump": "Up", "pause": "Escape"},
//    "pad": {"left": "DpadLeft", "right": "DpadRight", "jump": "A", "pause": "Start"},
//    "fullscreen": false, "windowScale": 1, "vsync": true}
// A missing value takes its default; a bad or unknown one is reported and
// replaced by its default while the good ones are kept.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Input.hpp"
#include "platform/PlayerSettings.hpp"

namespace tt {

constexpr size_t kActionCount = static_cast<size_t>(Action::Count);

// "left", "right", "jump", "pause": the names in the settings file.
const char* actionName(Action a);

class KeyBindings {
public:
    KeyBindings() { reset(); }
    void reset();

    Key key(Action a) const { return keys_[static_cast<size_t>(a)]; }
    // The key the game's components see for an action: the arrows, Up for
    // jumping and Escape for the pause button.
    static Key gameKey(Action a);
    // The action bound to `k`, if any.
    std::optional<Action> actionOf(Key k) const;

    // Binds `a` to `k`; false with `error` (one line) when `k` is taken by
    // another action or kept for the game (Enter, F3, F11).
    bool bind(Action a, Key k, std::string& error);

    // What a held or pressed key means to the game: the game key of the
    // action bound to it; a default key that was bound away means nothing;
    // any other key stays itself.
    std::optional<Key> translate(Key physical) const;

    bool operator==(const KeyBindings&) const = default;

private:
    std::array<Key, kActionCount> keys_{};
};

// The game controller's buttons for the same actions. The left stick always
// runs, and in menus the d-pad and stick move, A presses and B goes back,
// whatever is bound.
class PadBindings {
public:
    PadBindings() { reset(); }
    void reset();

    PadButton button(Action a) const { return buttons_[static_cast<size_t>(a)]; }
    std::optional<Action> actionOf(PadButton b) const;
    // Binds `a` to `b`; false with `error` (one line) when `b` is taken by
    // another action or kept for the game (Back cancels a rebinding, the
    // stick runs).
    bool bind(Action a, PadButton b, std::string& error);

    bool operator==(const PadBindings&) const = default;

private:
    std::array<PadButton, kActionCount> buttons_{};
};

struct Settings {
    static constexpr std::array<float, 6> kScales = {0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 2.0f};
    float musicVolume = 0.8f;    // 0..1
    float effectsVolume = 1.0f;  // 0..1
    KeyBindings keys;
    PadBindings pad;
    bool fullscreen = false;
    float windowScale = 1.0f;    // of the 1280 x 720 canvas, one of kScales
    bool vsync = true;

    bool operator==(const Settings&) const = default;
};

// How reading settings went. A bad or unknown value costs only itself; a
// text that is no settings object, or a file that cannot be read, costs all.
enum class SettingsFailure {
    None,
    BadValues,    // those took their defaults; the good values are kept
    NotSettings,  // every value takes its default
    Unreadable,   // every value takes its default
};

struct SettingsRead {
    Settings settings;
    SettingsFailure failure = SettingsFailure::None;
    // One line: every value that was bad or unknown, or what made the whole
    // text unusable and where; empty when all was well.
    std::string problems;
    // The file had to be moved aside and could not be: writing over it would
    // lose what the player wrote.
    bool mustNotReplace = false;
};

SettingsRead parseSettings(std::string_view text);
std::string settingsText(const Settings& s);

// $XDG_CONFIG_HOME/TrapTrail/settings.json, else ~/.config/TrapTrail/settings.json.
std::filesystem::path defaultSettingsFile();

// Loads `file`: defaults when it does not exist. An unreadable or corrupt
// file is moved aside to `file.corrupt` (or the first free `.corrupt-N` up
// to 9, so nothing the player wrote is lost) and defaults are used.
// `problems` as for parseSettings, after the path.
SettingsRead loadSettings(const std::filesystem::path& file);
// Writes atomically; "" or one line saying what failed.
std::string saveSettings(const std::filesystem::path& file, const Settings& s);

}  // namespace tt
