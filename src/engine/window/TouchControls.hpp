// The on-screen controls "Left", "Right" and "Jump": where they are drawn,
// the larger areas that catch a thumb, and which are held by which pointers.
//
// They are shown in scenes that carry the project's marker component (while
// one such object is active), and otherwise in scenes with an active object
// of the project's player name. A pointer that went down
// on a control keeps steering the controls until it is lifted: sliding from
// Left to Right swaps the held button, sliding off every area holds none.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/ui/Anchors.hpp"
#include "platform/Ref.hpp"

namespace tt {

class InputState;
class Object;
class Scene;
struct OnScreenControlsSetting;

class TouchControls {
public:
    struct Control {
        const char* button;  // InputState button name
        const char* sprite;
        ui::Rect drawn;
        ui::Rect area;  // catches presses; larger than the drawn button
    };
    static constexpr int kCount = 3;
    static const std::array<Control, kCount>& controls();

    // Finds the scene's marker and player objects.
    void sceneLoaded(Scene& scene, const OnScreenControlsSetting& shownBy);
    bool visible() const;

    // True when the press went to a control (the pointer is captured).
    bool down(int64_t pointer, float x, float y);
    void move(int64_t pointer, float x, float y);
    void up(int64_t pointer);
    void clear() { pointers_.clear(); }

    bool held(int control) const;
    // Played by keys or a controller, the controls step back to a faint
    // outline so they do not hide the corners; a pointer press brings them back.
    void keysUsed() { faint_ = true; }
    bool faint() const { return faint_; }
    // Sets the held buttons in the frame's input.
    void apply(InputState& input) const;

private:
    static int areaAt(float x, float y);

    std::vector<Ref<Object>> markers_;
    Ref<Object> player_;
    std::map<int64_t, int> pointers_;  // pointer -> control under it, -1 none
    bool faint_ = false;
};

}  // namespace tt
