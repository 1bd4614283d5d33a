/*
 * Turns the settings JSON into checked Settings and back, and moves it between memory and the
 * per-user file. loadSettings reads the bytes and hands them to parseSettings, which starts from
 * the defaults and overwrites only what is valid; a wholly unusable file is renamed before a save
 * could replace it. Saving goes through settingsText to an atomic write. Keys and pad buttons
 * share one binding rule, so the same conflicts are refused whether a binding comes from the file
 * or from a caller of bind. The tables of names and defaults are indexed by Action and must follow
 * its order.
 */
#include "engine/settings/Settings.hpp"

#include <cmath>
#include <cstdlib>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/InputState.hpp"
#include "engine/JsonText.hpp"
#include "engine/store/FileOps.hpp"
#include "engine/store/FileStore.hpp"

namespace tt {
namespace {

// The settings file's own names, apart from the scenes' so the file keeps its keys.
constexpr const char* kFileNames[] = {"left", "right", "jump", "pause"};
// This checks the length only. The order matters as well, because an action's value is used
// directly as the index.
static_assert(std::size(kFileNames) == kActionCount);

// kDefaultKeys is what reset() binds, while kGameKeys is what the game is told was pressed. The
// values match, but the roles differ: changing a default binding must not change the keys the game
// receives.
constexpr Key kDefaultKeys[] = {Key::Left, Key::Right, Key::Up, Key::Escape};
constexpr Key kGameKeys[] = {Key::Left, Key::Right, Key::Up, Key::Escape};
constexpr PadButton kDefaultPad[] = {PadButton::DpadLeft, PadButton::DpadRight, PadButton::A, PadButton::Start};

bool isGameKey(Key k) {
    for (Key g : kGameKeys)
        if (g == k) return true;
    return false;
}

// Keeps one bad value from flooding the one-line message: a dump of 40 bytes is shown whole, one
// of 41 becomes 37 bytes plus "...".
std::string shown(const nlohmann::json& v) {
    std::string s = v.dump();
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

// What keys and pad buttons share: one input per action, none used twice.
template <class T>
std::optional<Action> actionIn(const std::array<T, kActionCount>& bound, T v) {
    // The defaults are distinct and bindIn refuses duplicates, so the first match is also the only
    // one.
    for (size_t i = 0; i < kActionCount; ++i)
        if (bound[i] == v) return static_cast<Action>(i);
    return std::nullopt;
}

// A refusal leaves `bound` untouched and fills `error`. Kept inputs are tested first, so they can
// never enter the table. Binding an action to the input it already holds succeeds, since only a
// different holder counts as a conflict.
template <class T>
bool bindIn(std::array<T, kActionCount>& bound, Action a, T v, bool kept, const char* name, std::string& error) {
    if (kept) {
        error = std::string(name) + " is kept for the game";
        return false;
    }
    if (auto other = actionIn(bound, v); other && *other != a) {
        error = std::string(name) + " is already bound to " + actionName(*other);
        return false;
    }
    bound[static_cast<size_t>(a)] = v;
    return true;
}

// The first free one of `file`.corrupt, .corrupt-2 .. .corrupt-9, so a bad
// file kept aside earlier is never replaced; empty when all are taken.
std::filesystem::path placeAside(const std::filesystem::path& file) {
    for (int n = 1; n <= 9; ++n) {
        std::filesystem::path aside = file;
        aside += n == 1 ? std::string(".corrupt") : ".corrupt-" + std::to_string(n);
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link counts as taken and is not
        // overwritten by the rename.
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) return aside;
    }
    return {};
}

}  // namespace

const char* actionName(Action a) { return kFileNames[static_cast<size_t>(a)]; }

void KeyBindings::reset() {
    for (size_t i = 0; i < kActionCount; ++i) keys_[i] = kDefaultKeys[i];
}

Key KeyBindings::gameKey(Action a) { return kGameKeys[static_cast<size_t>(a)]; }

std::optional<Action> KeyBindings::actionOf(Key k) const { return actionIn(keys_, k); }

bool KeyBindings::bind(Action a, Key k, std::string& error) {
    // Enter presses menu buttons, F3 and F11 switch the overlay and fullscreen.
    return bindIn(keys_, a, k, k == Key::Enter || k == Key::F3 || k == Key::F11, keyName(k), error);
}

// The binding is looked up before the game keys. If jump moves from Up to another key, that key
// yields Up and Up itself yields nothing; if Up is then bound to left, it yields Left.
std::optional<Key> KeyBindings::translate(Key physical) const {
    if (auto a = actionOf(physical)) return gameKey(*a);
    if (isGameKey(physical)) return std::nullopt;
    return physical;
}

void PadBindings::reset() {
    for (size_t i = 0; i < kActionCount; ++i) buttons_[i] = kDefaultPad[i];
}

std::optional<Action> PadBindings::actionOf(PadButton b) const { return actionIn(buttons_, b); }

// The range test relies on the order of the enum: every button declared from StickLeft onwards is
// refused, along with Back.
bool PadBindings::bind(Action a, PadButton b, std::string& error) {
    return bindIn(buttons_, a, b, b == PadButton::Back || b >= PadButton::StickLeft, padName(b), error);
}

SettingsRead parseSettings(std::string_view text) {
    SettingsRead read;
    Settings& s = read.settings;
    // Called only before any value has been read, so the settings it returns are still all
    // defaults.
    auto notSettings = [&](const std::string& why) {
        read.failure = SettingsFailure::NotSettings;
        read.problems = "not a settings file (" + why + "); using the defaults";
        return read;
    };
    nlohmann::json j;
    try {
        // The last two arguments make syntax errors throw and let comments in the file pass.
        j = nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        return notSettings(describeSyntaxError(text, e).text());
    }
    if (!j.is_object()) return notSettings("a JSON object is expected");
    std::string bad, unknown;
    auto badValue = [&](const std::string& name, const nlohmann::json& v) {
        bad += (bad.empty() ? "" : ", ") + name + " = " + shown(v);
    };
    auto volume = [&](const char* name, float& out) {
        if (!j.contains(name)) return;
        const auto& v = j[name];
        // The range is tested as a double, before narrowing: 1.00000001 would round to 1.0f and
        // slip through as a float.
        if (v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0 && v.get<double>() <= 1)
            out = v.get<float>();
        else
            badValue(name, v);
    };
    auto flag = [&](const char* name, bool& out) {
        if (!j.contains(name)) return;
        if (j[name].is_boolean()) out = j[name].get<bool>();
        else badValue(name, j[name]);
    };
    volume("musicVolume", s.musicVolume);
    volume("effectsVolume", s.effectsVolume);
    flag("fullscreen", s.fullscreen);
    flag("vsync", s.vsync);
    if (j.contains("windowScale")) {
        const auto& v = j["windowScale"];
        bool ok = false;
        // The table's own value is stored, not the file's: 1.2500001 becomes exactly 1.25f.
        // SettingsService::stepWindowScale depends on this, as it finds the current scale by exact
        // comparison.
        if (v.is_number())
            for (float scale : Settings::kScales)
                if (std::fabs(v.get<double>() - scale) < 1e-6) {
                    s.windowScale = scale;
                    ok = true;
                }
        if (!ok) badValue("windowScale", v);
    }
    // Bound one by one, so a conflicting key or button falls back alone.
    auto bindings = [&](const char* group, auto&& bindOne) {
        if (!j.contains(group)) return;
        const auto& map = j[group];
        if (!map.is_object()) {
            badValue(group, map);
            return;
        }
        for (auto it = map.begin(); it != map.end(); ++it) {
            const std::string name = std::string(group) + "." + it.key();
            std::optional<Action> action;
            for (size_t i = 0; i < kActionCount; ++i)
                if (it.key() == kFileNames[i]) action = static_cast<Action>(i);
            if (!action) {
                // Unknown actions are listed with their group, such as "keys.fire", and do not
                // stop the rest of the group from being read.
                unknown += (unknown.empty() ? "" : ", ") + name;
                continue;
            }
            std::string why;
            if (!it.value().is_string()) badValue(name, it.value());
            else if (!bindOne(*action, it.value().template get<std::string>(), why)) {
                // With no reason given the raw value is shown, as in keys.jump = "Foo"; a refused
                // binding shows bind's reason in brackets instead.
                if (why.empty()) badValue(name, it.value());
                else bad += (bad.empty() ? "" : ", ") + (name + " (" + why + ")");
            }
        }
    };
    // False with `why` empty: not a name at all.
    bindings("keys", [&](Action a, const std::string& text, std::string& why) {
        Key k;
        // `k` has no value until keyFromName succeeds, so the order around && matters.
        return keyFromName(text, k) && s.keys.bind(a, k, why);
    });
    bindings("pad", [&](Action a, const std::string& text, std::string& why) {
        PadButton b;
        return padFromName(text, b) && s.pad.bind(a, b, why);
    });
    // A setting read above must also be listed in `known`, or it is applied and yet reported as
    // ignored.
    for (auto it = j.begin(); it != j.end(); ++it) {
        static const char* known[] = {"musicVolume", "effectsVolume", "keys", "pad", "fullscreen", "windowScale",
                                      "vsync"};
        bool isKnown = false;
        for (const char* k : known) isKnown = isKnown || it.key() == k;
        if (!isKnown) unknown += (unknown.empty() ? "" : ", ") + it.key();
    }
    std::string& problems = read.problems;
    if (!bad.empty()) problems = "bad values replaced by defaults: " + bad;
    if (!unknown.empty()) problems += (problems.empty() ? "" : "; ") + ("unknown settings ignored: " + unknown);
    // Unknown names alone also count as BadValues. That is the mild failure: loadSettings leaves
    // such a file where it is.
    if (!problems.empty()) read.failure = SettingsFailure::BadValues;
    return read;
}

// The ordered JSON type writes the keys in the order they are assigned here, so the file keeps a
// stable layout.
std::string settingsText(const Settings& s) {
    nlohmann::ordered_json j;
    // Rounding as a double gives a short number in the file: 0.8f widens to about 0.80000001,
    // times 100 rounds to 80, and 0.8 is written.
    j["musicVolume"] = std::round(double(s.musicVolume) * 100) / 100;
    j["effectsVolume"] = std::round(double(s.effectsVolume) * 100) / 100;
    nlohmann::ordered_json keys;
    for (size_t i = 0; i < kActionCount; ++i) keys[kFileNames[i]] = keyName(s.keys.key(static_cast<Action>(i)));
    j["keys"] = keys;
    nlohmann::ordered_json pad;
    for (size_t i = 0; i < kActionCount; ++i) pad[kFileNames[i]] = padName(s.pad.button(static_cast<Action>(i)));
    j["pad"] = pad;
    j["fullscreen"] = s.fullscreen;
    // Needs no rounding, since each entry of kScales is exact in binary.
    j["windowScale"] = double(s.windowScale);
    j["vsync"] = s.vsync;
    return j.dump(2) + "\n";
}

std::filesystem::path defaultSettingsFile() {
    namespace fs = std::filesystem;
    fs::path base;
    // A relative or empty XDG_CONFIG_HOME is passed over in favour of HOME. With neither usable,
    // the path is relative to the working directory.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = fs::path(home) / ".config";
    else base = ".";
    return base / "TrapTrail" / "settings.json";
}

SettingsRead loadSettings(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    const FileRead in = readFile(FileOps::system(), file);
    // A missing file is no failure: the defaults come back without a message, and the file may be
    // created by a save.
    if (in.status == FileRead::Missing) return {};
    SettingsRead read;
    if (in.status == FileRead::Unreadable) {
        read.failure = SettingsFailure::Unreadable;
        read.problems = "cannot be read (" + in.problem + "); using the defaults";
    } else {
        read = parseSettings(in.bytes);
    }
    if (read.failure == SettingsFailure::NotSettings || read.failure == SettingsFailure::Unreadable) {
        // The next save would write over the file: it goes aside first, or
        // nothing is saved.
        const fs::path aside = placeAside(file);
        // Starts out as an error so that having no free name counts as a failed move. When a
        // rename is tried it overwrites `ec`, clearing it on success.
        std::error_code ec = std::make_error_code(std::errc::file_exists);
        if (!aside.empty()) fs::rename(file, aside, ec);
        read.mustNotReplace = bool(ec);
        read.problems += ec ? " (it could not be moved aside, so settings will not be saved this run)"
                            : " (the file was kept as " + aside.filename().string() + ")";
    }
    if (!read.problems.empty()) read.problems = "settings: " + file.string() + ": " + read.problems;
    return read;
}

// An empty result means success; a failure is given the file's path so it can be logged as it is.
std::string saveSettings(const std::filesystem::path& file, const Settings& s) {
    std::string why = writeFileAtomically(file, settingsText(s));
    return why.empty() ? why : "settings: cannot save " + file.string() + " (" + why + ")";
}

}  // namespace tt
