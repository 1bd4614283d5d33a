// The windowed size and place for a canvas scale: the window and the frame
// the window manager puts round it (title bar and edges) fit inside the
// display's usable area, so no part of the picture is pushed off screen.
#pragma once

namespace tt {

struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The frame's thickness on each side, as the window manager reports it.
struct WindowBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The window's inner rectangle: the canvas at `scale`, made smaller keeping
// its shape when it and its frame would not fit in `usable`, and centred
// there frame included.
ScreenRect fitWindow(float scale, const ScreenRect& usable, const WindowBorders& borders);

}  // namespace tt
