// The engine's user-interface parts: placement ("ui"), text, image, button.
// They hold state only; the canvas lays them out, the pointer router presses
// buttons, the renderer draws them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Anchors.hpp"
#include "platform/Input.hpp"
#include "platform/Presentation.hpp"
#include "platform/Ref.hpp"

namespace tt::ui {

class ElementPart final : public UiLayout {
public:
    ElementPart(Object& owner, Anchor anchor, Vec2 offset, std::optional<Vec2> size)
        : UiLayout(owner), anchor_(anchor), offset_(offset), size_(size) {}

    Anchor anchor() const { return anchor_; }
    Vec2 offset() const override { return offset_; }
    void setOffset(Vec2 offset) override { offset_ = offset; }
    // The given size, or the size it was last laid out at.
    Vec2 size() const override { return size_ ? *size_ : laidOut_; }
    void setSize(Vec2 size) override { size_ = size; }
    const std::optional<Vec2>& givenSize() const { return size_; }
    void setLaidOut(Vec2 size) { laidOut_ = size; }

private:
    Anchor anchor_;
    Vec2 offset_;
    std::optional<Vec2> size_;
    Vec2 laidOut_;
};

enum class Align { Left, Center, Right };

struct TextStyle {
    int size = 32;
    Color color{255, 255, 255, 255};
    Align align = Align::Center;
    bool wrap = false;  // break lines at the element's width
    bool bold = false;
};

class TextPart final : public UiText {
public:
    TextPart(Object& owner, std::string text, TextStyle style)
        : UiText(owner), text_(std::move(text)), style_(style) {}

    const std::string& text() const override { return text_; }
    void setText(std::string_view text) override {
        if (text == text_) return;
        text_ = text;
        ++revision_;
    }
    const TextStyle& style() const { return style_; }
    void setColor(Color c) { style_.color = c; }  // colour is applied when drawn: no new revision
    void setFontSize(int size) {
        if (size == style_.size) return;
        style_.size = size;
        ++revision_;
    }
    // Changes whenever the rendered glyphs would: text, size.
    uint64_t revision() const { return revision_; }

private:
    std::string text_;
    TextStyle style_;
    uint64_t revision_ = 1;
};

class ImagePart final : public UiImage {
public:
    ImagePart(Object& owner, SpriteAsset sprite, Color color) : UiImage(owner), sprite_(std::move(sprite)), color_(color) {}
    const SpriteAsset& sprite() const override { return sprite_; }
    void setSprite(const SpriteAsset& s) override { sprite_ = s; }
    Color color() const override { return color_; }
    void setColor(Color c) override { color_ = c; }

private:
    SpriteAsset sprite_;
    Color color_;
};

// One bound operation: "Component.Operation" on an object.
struct Binding {
    Ref<Object> target;
    std::string path;       // as written, for error lines
    std::string component;  // component type name
    std::string operation;
};

class ButtonPart final : public UiButton {
public:
    ButtonPart(Object& owner, SpriteAsset normal, SpriteAsset pressed, std::vector<Binding> onClick,
               std::optional<Key> hotkey)
        : UiButton(owner), normal_(std::move(normal)), pressed_(std::move(pressed)), onClick_(std::move(onClick)),
          hotkey_(hotkey) {}

    bool interactable() const override { return interactable_; }
    void setInteractable(bool on) override;
    bool pressed() const override { return !pointers_.empty() && over_; }

    const SpriteAsset& normalSprite() const { return normal_; }
    const SpriteAsset& pressedSprite() const { return pressed_; }
    const std::vector<Binding>& onClick() const { return onClick_; }
    const std::optional<Key>& hotkey() const { return hotkey_; }
    // Buttons sharing a slide group form a bar: a press fires at once and a
    // pointer sliding along fires the one under it (see Pointers).
    const std::string& slideGroup() const { return slide_; }
    void setSlideGroup(std::string group) { slide_ = std::move(group); }
    // Whether it can be pressed now: shown and interactable.
    bool live() const;

    // Pointer tracking, by the pointer router.
    void press(int64_t pointer);
    void hover(bool over) { over_ = over; }
    // True when the pointer was pressing this button.
    bool release(int64_t pointer);
    void cancel();
    bool heldBy(int64_t pointer) const;

    // Calls every bound operation in order; a missing target, component or
    // operation is one log line and the rest still run.
    void click() override;
    uint64_t clicks() const { return clicks_; }

    void onActiveChanged(bool activeInHierarchy) override;

private:
    SpriteAsset normal_, pressed_;
    std::vector<Binding> onClick_;
    std::optional<Key> hotkey_;
    std::string slide_;
    bool interactable_ = true;
    std::vector<int64_t> pointers_;
    bool over_ = false;
    uint64_t clicks_ = 0;
};

}  // namespace tt::ui
