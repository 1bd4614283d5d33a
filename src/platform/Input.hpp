// Keys and on-screen buttons as the components query them.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tt {

// The keys the window reports; the rest of the keyboard's letters, digits
// and modifiers come after F11 so that the player can bind them.
enum class Key {
    Left, Right, Up, Down, Space, Escape, Enter, A, D, W, S, F3, F11,
    B, C, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, T, U, V, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Tab, LeftShift, RightShift, LeftCtrl, RightCtrl, Backspace,
    Count
};

// A game controller's buttons, then its left stick pushed past the dead zone
// in each direction (held like buttons; the stick always runs and moves a
// menu's highlight, so it is never bound).
enum class PadButton {
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, LeftStick, RightStick,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    StickLeft, StickRight, StickUp, StickDown,
    Count
};
constexpr size_t kPadButtons = static_cast<size_t>(PadButton::Count);

class Input {
public:
    virtual ~Input() = default;
    virtual bool held(Key key) const = 0;
};

// The on-screen controls: buttons "Left", "Right", "Jump" queried by name.
class OnScreenControls {
public:
    virtual ~OnScreenControls() = default;
    virtual bool held(std::string_view button) const = 0;
};

// Their names, in the order of the actions they stand for: left, right, jump.
inline constexpr std::array<std::string_view, 3> kOnScreenButtons = {"Left", "Right", "Jump"};

}  // namespace tt
