// The player's settings as the settings screen sees them: volumes, key
// bindings, the window. Every change is applied and saved at once.
#pragma once

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.hpp"

namespace tt {

enum class Action { Left, Right, Jump, Pause, Count };
// Each action's name in scenes, in the order above.
inline constexpr std::string_view kActionNames[] = {"Left", "Right", "Jump", "Pause"};
static_assert(std::size(kActionNames) == static_cast<size_t>(Action::Count));

class PlayerSettings {
public:
    virtual ~PlayerSettings() = default;

    virtual float musicVolume() const = 0;  // 0..1
    virtual void setMusicVolume(float v) = 0;
    virtual float effectsVolume() const = 0;
    virtual void setEffectsVolume(float v) = 0;

    // The key name bound to an action ("Left", "Space", "W", ...).
    virtual std::string keyFor(Action a) const = 0;
    // The next key pressed binds `a` (Escape cancels, unless it is the
    // pause key being bound).
    virtual void startRebind(Action a) = 0;
    virtual bool rebinding(Action& a) const = 0;
    // The controller button name bound to an action ("A", "Start", "DpadLeft", ...).
    virtual std::string padFor(Action a) const = 0;
    // The next controller button pressed binds `a` (Back or the Escape key cancels).
    virtual void startPadRebind(Action a) = 0;
    // The rebinding under way waits for a controller button, not a key.
    virtual bool rebindingPad() const = 0;
    virtual void cancelRebind() = 0;
    virtual void resetKeys() = 0;
    // The outcome of the last rebinding, for the screen to word.
    struct Notice {
        enum Kind { None, Bound, Taken, Reserved, Cancelled } kind = None;
        Action action = Action::Left;
        std::string key;
        Action other = Action::Left;  // holder of a taken key
        bool pad = false;             // `key` names a controller button
    };
    virtual Notice notice() const = 0;

    virtual bool fullscreen() const = 0;
    virtual void setFullscreen(bool on) = 0;
    virtual float windowScale() const = 0;
    // The next (+1) or previous (-1) window scale, wrapping round.
    virtual void stepWindowScale(int direction) = 0;
    virtual bool vsync() const = 0;
    virtual void setVsync(bool on) = 0;

    // Keys pressed this frame as the keyboard gave them, before any binding,
    // and the controller's d-pad and stick as arrow keys: for moving through
    // a menu. Empty while rebinding.
    virtual const std::vector<Key>& menuPresses() const = 0;
};

}  // namespace tt
