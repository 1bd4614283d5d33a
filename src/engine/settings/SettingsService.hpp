// The engine's keeper of the player's settings: applies volumes to the
// sound, window changes through a hook the window sets, key bindings to
// every frame's input, and saves the file after each change.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/settings/Settings.hpp"
#include "platform/PlayerSettings.hpp"

namespace tt {

class AudioSystem;
class Log;

class SettingsService final : public PlayerSettings {
public:
    SettingsService(AudioSystem& audio, Log& log) : audio_(audio), log_(log) {}

    // Reads `file` (empty: defaults, never saved), reporting problems to
    // the log, and applies the volumes. A bad file that could not be moved
    // aside is not saved over either.
    void open(const std::filesystem::path& file);
    const Settings& current() const { return s_; }
    const KeyBindings& keys() const { return s_.keys; }
    const PadBindings& pad() const { return s_.pad; }
    // Window settings changed (fullscreen, scale, vsync).
    std::function<void(const Settings&)> onWindowChange;

    // Frame input: a key pressed while rebinding binds; otherwise presses
    // are kept for the menu. True when the press was taken by a rebinding.
    bool capture(Key k);
    // The same for a controller button.
    bool capturePad(PadButton b);
    void setMenuPresses(std::vector<Key> presses) { menu_ = std::move(presses); }

    // PlayerSettings
    float musicVolume() const override { return s_.musicVolume; }
    void setMusicVolume(float v) override;
    float effectsVolume() const override { return s_.effectsVolume; }
    void setEffectsVolume(float v) override;
    std::string keyFor(Action a) const override;
    void startRebind(Action a) override;
    bool rebinding(Action& a) const override;
    std::string padFor(Action a) const override;
    void startPadRebind(Action a) override;
    bool rebindingPad() const override { return rebinding_ && rebindingPad_; }
    void cancelRebind() override;
    void resetKeys() override;
    Notice notice() const override { return notice_; }
    bool fullscreen() const override { return s_.fullscreen; }
    void setFullscreen(bool on) override;
    float windowScale() const override { return s_.windowScale; }
    void stepWindowScale(int direction) override;
    bool vsync() const override { return s_.vsync; }
    void setVsync(bool on) override;
    const std::vector<Key>& menuPresses() const override { return menu_; }

private:
    void changed(bool window);

    AudioSystem& audio_;
    Log& log_;
    std::filesystem::path file_;
    Settings s_;
    bool rebinding_ = false;
    bool rebindingPad_ = false;
    Action rebindAction_ = Action::Left;
    Notice notice_;
    std::vector<Key> menu_;
};

}  // namespace tt
