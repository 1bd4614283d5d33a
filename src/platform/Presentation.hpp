// What components see of drawing, animation and sound on an object.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Assets.hpp"
#include "platform/Math.hpp"
#include "platform/Part.hpp"

namespace tt {

struct Color {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const Color&, const Color&) = default;
};

class SpriteRenderer : public Part {
public:
    using Part::Part;
    virtual int sortingOrder() const = 0;
    virtual void setSortingOrder(int order) = 0;
    virtual bool flipX() const = 0;
    virtual void setFlipX(bool flip) = 0;
    virtual Color color() const = 0;
    virtual void setColor(Color c) = 0;
    virtual const SpriteAsset& sprite() const = 0;
    virtual void setSprite(const SpriteAsset& sprite) = 0;
};

// An animation controller with integer parameters, named states and events.
class Animator : public Part {
public:
    using Part::Part;
    virtual void setInteger(std::string_view parameter, int value) = 0;
    virtual int getInteger(std::string_view parameter) const = 0;
    // Switch to a named state at once, from its first frame.
    virtual void play(std::string_view state) = 0;
    virtual const std::string& currentState() const = 0;
};

class AudioSource : public Part {
public:
    using Part::Part;
    // Throws MissingReference for an empty clip, as for any unset designer value.
    virtual void playOneShot(const AudioClip& clip) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
};

// The global audio switch: while paused every sound is silent.
class Audio {
public:
    virtual ~Audio() = default;
    virtual bool paused() const = 0;
    virtual void setPaused(bool paused) = 0;
};

// User-interface elements: a text, an image, a button.
class UiText : public Part {
public:
    using Part::Part;
    virtual const std::string& text() const = 0;
    virtual void setText(std::string_view text) = 0;
};

class UiImage : public Part {
public:
    using Part::Part;
    virtual const SpriteAsset& sprite() const = 0;
    virtual void setSprite(const SpriteAsset& sprite) = 0;
    virtual Color color() const = 0;
    virtual void setColor(Color c) = 0;
};

// A user-interface button: a release inside it calls its bound operations.
class UiButton : public Part {
public:
    using Part::Part;
    // A button that is not interactable ignores presses and its hotkey.
    virtual bool interactable() const = 0;
    virtual void setInteractable(bool on) = 0;
    // Held down by a pointer that is still over it.
    virtual bool pressed() const = 0;
    // Calls its bound operations, as a release inside it does.
    virtual void click() = 0;
};

// Where a user-interface element sits on the 1280 x 720 canvas: an offset
// in canvas pixels (x right, y down) from its anchor, and a size.
class UiLayout : public Part {
public:
    using Part::Part;
    virtual Vec2 offset() const = 0;
    virtual void setOffset(Vec2 offset) = 0;
    virtual Vec2 size() const = 0;
    virtual void setSize(Vec2 size) = 0;
};

}  // namespace tt
