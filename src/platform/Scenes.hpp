// The scene catalogue: loads by name or list position, and quitting.
#pragma once

#include <string>
#include <string_view>

namespace tt {

class Scenes {
public:
    virtual ~Scenes() = default;
    // Loads take effect after the current frame.
    virtual void load(std::string_view name) = 0;
    virtual void load(int index) = 0;
    virtual const std::string& activeName() const = 0;
    virtual int activeIndex() const = 0;
    virtual int count() const = 0;
    virtual void quit() = 0;
    // Whether the running scene was asked for by a button's press (a click,
    // a tap, its hotkey) rather than at start-up or by the game itself: a
    // screen sounds the press that brought it only then.
    virtual bool enteredByPress() const = 0;
    // Held while a button's calls run: the loads they ask for are by press.
    virtual void pressing(bool on) = 0;
};

}  // namespace tt
