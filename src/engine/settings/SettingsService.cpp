/*
 * Holds the live settings, applies each change at once and then saves it. open() comes first,
 * since it loads the values and sets the file that changed() writes to; with no file, changes
 * still work but last only for the run. Rebinding is a small state machine: a start call arms it,
 * capture and capturePad feed it input until a binding succeeds or is cancelled, and notice_ holds
 * the outcome.
 */
#include "engine/settings/SettingsService.hpp"

#include <algorithm>
#include <cmath>

#include "engine/InputState.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "platform/Log.hpp"

namespace tt {

void SettingsService::open(const std::filesystem::path& file) {
    file_ = file;
    if (!file.empty()) {
        SettingsRead read = loadSettings(file);
        s_ = read.settings;
        // An empty file_ turns off saving for this run, which protects a file that could not be
        // moved aside.
        if (read.mustNotReplace) file_.clear();
        if (!read.problems.empty()) log_.error(read.problems);
    }
    audio_.setVolumes(s_.musicVolume, s_.effectsVolume);
}

// The window callback comes before the file test, so it runs even when nothing can be saved.
void SettingsService::changed(bool window) {
    if (window && onWindowChange) onWindowChange(s_);
    if (file_.empty()) return;
    if (std::string why = saveSettings(file_, s_); !why.empty()) log_.error(why);
}

void SettingsService::setMusicVolume(float v) {
    // Rounding to hundredths keeps repeated small steps from drifting: 0.837 becomes 0.84, and 1.2
    // is clamped to 1.
    s_.musicVolume = std::clamp(std::round(v * 100) / 100, 0.0f, 1.0f);
    audio_.setVolumes(s_.musicVolume, s_.effectsVolume);
    changed(false);
}

void SettingsService::setEffectsVolume(float v) {
    s_.effectsVolume = std::clamp(std::round(v * 100) / 100, 0.0f, 1.0f);
    audio_.setVolumes(s_.musicVolume, s_.effectsVolume);
    changed(false);
}

std::string SettingsService::keyFor(Action a) const { return keyName(s_.keys.key(a)); }

void SettingsService::startRebind(Action a) {
    rebinding_ = true;
    rebindingPad_ = false;
    rebindAction_ = a;
    notice_ = {};
}

std::string SettingsService::padFor(Action a) const { return padName(s_.pad.button(a)); }

void SettingsService::startPadRebind(Action a) {
    startRebind(a);
    // Set after startRebind, which clears it.
    rebindingPad_ = true;
}

bool SettingsService::rebinding(Action& a) const {
    if (rebinding_) a = rebindAction_;
    return rebinding_;
}

// With nothing pending, the earlier notice is left alone.
void SettingsService::cancelRebind() {
    if (!rebinding_) return;
    rebinding_ = false;
    notice_ = {Notice::Cancelled, rebindAction_, {}, {}};
}

void SettingsService::resetKeys() {
    rebinding_ = false;
    s_.keys.reset();
    s_.pad.reset();
    notice_ = {};
    changed(false);
}

// True means the key was used up here, even if it was refused.
bool SettingsService::capture(Key k) {
    if (!rebinding_) return false;
    if (rebindingPad_) {
        // Waiting for a controller button: the keyboard can only cancel.
        if (k == Key::Escape) cancelRebind();
        return true;
    }
    // Escape is the default pause key, so while pause is being rebound it must be bindable instead
    // of cancelling.
    if (k == Key::Escape && rebindAction_ != Action::Pause) {
        cancelRebind();
        return true;
    }
    std::string why;
    // Binding an action to its own key succeeds, so after a refusal a holder is always another
    // action; no holder means the key is reserved.
    const auto holder = s_.keys.actionOf(k);
    if (s_.keys.bind(rebindAction_, k, why)) {
        notice_ = {Notice::Bound, rebindAction_, keyName(k), {}};
        rebinding_ = false;
        changed(false);
    } else if (holder) {
        // Refused: still waiting for a free key.
        notice_ = {Notice::Taken, rebindAction_, keyName(k), *holder};
    } else {
        notice_ = {Notice::Reserved, rebindAction_, keyName(k), {}};
    }
    return true;
}

bool SettingsService::capturePad(PadButton b) {
    if (!rebinding_) return false;
    // Back cancels either kind; a key rebinding also takes B as cancel and
    // lets the other buttons pass.
    if (b == PadButton::Back || (!rebindingPad_ && b == PadButton::B)) {
        cancelRebind();
        return true;
    }
    // While a key is awaited, other buttons are reported as unused.
    if (!rebindingPad_) return false;
    std::string why;
    const auto holder = s_.pad.actionOf(b);
    if (s_.pad.bind(rebindAction_, b, why)) {
        notice_ = {Notice::Bound, rebindAction_, padName(b), {}, true};
        rebinding_ = false;
        changed(false);
    } else if (holder) {
        notice_ = {Notice::Taken, rebindAction_, padName(b), *holder, true};
    } else {
        notice_ = {Notice::Reserved, rebindAction_, padName(b), {}, true};
    }
    return true;
}

void SettingsService::setFullscreen(bool on) {
    s_.fullscreen = on;
    changed(true);
}

void SettingsService::stepWindowScale(int direction) {
    const auto& scales = Settings::kScales;
    auto it = std::find(scales.begin(), scales.end(), s_.windowScale);
    // A scale not in the table counts as index 2, which is 1.0.
    long i = it == scales.end() ? 2 : it - scales.begin();
    const long n = static_cast<long>(scales.size());
    // Wraps both ways. Adding n before the second remainder handles negatives: down from 0 gives
    // -1, then 5, which is 2.0; up from 5 gives 0, which is 0.5.
    i = ((i + (direction >= 0 ? 1 : -1)) % n + n) % n;
    s_.windowScale = scales[static_cast<size_t>(i)];
    changed(true);
}

void SettingsService::setVsync(bool on) {
    s_.vsync = on;
    changed(true);
}

}  // namespace tt
