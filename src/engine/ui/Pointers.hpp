// Routes presses from the mouse, touches and scripted taps, in canvas
// pixels, to the first that takes them: adverts, then user-interface buttons
// (an image above a button shields it), then the on-screen controls. A
// pointer keeps what it pressed until it is lifted. A button fires when the
// pointer that pressed it is lifted inside it; one lifted outside does not.
// The steps of a bar (buttons of one slide group) fire when pressed instead,
// and a pointer sliding along the bar fires the step nearest across, so the
// bar follows a drag to either end.
#pragma once

#include <functional>
#include <string>

#include <cstdint>
#include <map>
#include <string_view>

#include "engine/ui/Canvas.hpp"
#include "platform/Input.hpp"

namespace tt {

class AdNetwork;
class Engine;
class TouchControls;

namespace ui {

class Pointers {
public:
    static constexpr int64_t kMouse = INT64_MIN;
    static constexpr int64_t kScriptTap = INT64_MIN + 1;
    static constexpr int64_t kScriptDrag = INT64_MIN + 2;

    Pointers(Engine& engine, Canvas& canvas, TouchControls& controls, AdNetwork* ads)
        : engine_(engine), canvas_(canvas), controls_(controls), ads_(ads) {}

    // A button fired by a real pointer (not a scripted tap or a hotkey).
    std::function<void(const std::string&)> onPointerClick;

    void down(int64_t pointer, float x, float y);
    void move(int64_t pointer, float x, float y);
    void up(int64_t pointer, float x, float y);
    // Drops every press without firing (scene change, focus lost).
    void cancelAll();

    // Presses and releases the button of the named object (a name or a
    // path) at its centre, through down() and up(); the advert buttons
    // "adClose", "adClick" and "adBanner" go to the adverts. False, with a
    // log line, when that button did not fire.
    bool tap(std::string_view name);
    // One frame of a scripted drag over frames `from`..`to`: pressed at the
    // centre of the button of object `start` on `from`, moved evenly toward
    // the centre of object `end` and lifted there on `to`.
    void drag(std::string_view start, std::string_view end, int64_t from, int64_t to, int64_t frame);
    // Fires the topmost shown button bound to `key`; false if there is none.
    bool hotkey(Key key);

private:
    enum class Target { None, Button, Controls };
    struct Capture {
        Target target = Target::None;
        Ref<ButtonPart> button;
        bool slides = false;
    };
    bool relayout();
    void drop(int64_t pointer);
    void fire(ButtonPart& b);
    void clicked(int64_t pointer, ButtonPart& b);
    // The live step of `group` nearest to `x` across, if any.
    ButtonPart* slideStep(const std::string& group, float x) const;
    Object* findButtonObject(std::string_view name) const;

    Engine& engine_;
    Canvas& canvas_;
    TouchControls& controls_;
    AdNetwork* ads_;
    std::map<int64_t, Capture> captures_;
};

}  // namespace ui
}  // namespace tt
