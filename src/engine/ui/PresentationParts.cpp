/*
 * Turns the JSON values of the presentation keys into parts on an object, in two passes. A check
 * function reports each mistake at its JSON pointer, and a build function then creates the part.
 * The build functions read values without testing their types again, so they need a value that its
 * check accepted. Both passes share the small readers, such as readVec2() and readCall(), so they
 * agree on what is valid. registerPresentationParts() hands each pair to PartParsers under its
 * key.
 */
#include "engine/ui/PresentationParts.hpp"

#include "engine/JsonText.hpp"

#include <cmath>
#include <optional>
#include <string>

#include "engine/InputState.hpp"
#include "engine/render/SpritePart.hpp"
#include "engine/scene/PartParsers.hpp"
#include "engine/ui/UiParts.hpp"
#include "platform/Fields.hpp"
#include "platform/Object.hpp"

namespace tt {
namespace {

using ui::Align;


// Refuses infinities, NaN and magnitudes above 1e7, and leaves `out` alone on failure. Whole
// numbers within that range convert to float exactly.
bool readNumber(const DataJson& v, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e7) return false;
    out = static_cast<float>(d);
    return true;
}

// Needs exactly two numbers. On failure `out` may be half written: [3, "a"] sets x to 3 and
// returns false, so use it only after true.
bool readVec2(const DataJson& v, Vec2& out) {
    return v.is_array() && v.size() == 2 && readNumber(v[0], out.x) && readNumber(v[1], out.y);
}

bool readColor(const DataJson& v, Color& out) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    // Alpha starts opaque, so [255, 0, 0] gives 255, 0, 0, 255.
    uint8_t c[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number_integer()) return false;
        auto n = v[i].get<int64_t>();
        // Tested while still 64 bits wide: narrowed first, 256 would wrap to 0 and pass.
        if (n < 0 || n > 255) return false;
        c[i] = static_cast<uint8_t>(n);
    }
    // Written only once every channel has passed, so a refused colour leaves the caller's value
    // unchanged.
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// Object keys: every key must be known; a value of the wrong type is
// reported at its own pointer.
class Keys {
public:
    // `v` must already be known to be an object, and both references must outlive this helper. An
    // unknown key is reported without stopping, so the remaining keys still get their own checks.
    Keys(const DataJson& v, PartCheck& check, std::initializer_list<std::string_view> known) : v_(v), check_(check) {
        for (auto& [key, x] : v.items()) {
            bool ok = false;
            for (auto k : known) ok = ok || k == key;
            if (!ok) check.error("/" + key, "unknown key " + inQuotes(key));
        }
    }
    // Null means the key is absent, which the checks accept, since every key is optional. A key
    // present with a JSON null gives a real pointer and so fails the type test that follows.
    const DataJson* get(const char* key) const {
        // By view: each member is then matched by length before its text.
        auto it = v_.find(std::string_view(key));
        return it == v_.end() ? nullptr : &*it;
    }
    void color(const char* key) const {
        // Scratch: only whether the colour can be read matters here; colorField() reads it again
        // when building.
        Color c;
        if (auto* x = get(key); x && !readColor(*x, c))
            check_.error(std::string("/") + key, "expected a colour [r, g, b] or [r, g, b, a], integers 0-255");
    }
    void boolean(const char* key) const {
        if (auto* x = get(key); x && !x->is_boolean()) check_.error(std::string("/") + key, "expected true or false");
    }
    void sprite(const char* key) const {
        if (auto* x = get(key)) check_.sprite(*x, std::string("/") + key);
    }

private:
    const DataJson& v_;
    PartCheck& check_;
};

// The fallback stands in for a missing key only. A value of the wrong type is not handled here and
// must have been refused by the check.
template <class T>
T field(const DataJson& v, const char* key, T fallback) {
    auto it = v.find(std::string_view(key));
    return it == v.end() ? fallback : it->template get<T>();
}

// A missing key yields a default Color.
Color colorField(const DataJson& v, const char* key) {
    Color c;
    if (auto it = v.find(std::string_view(key)); it != v.end()) readColor(*it, c);
    return c;
}

// ---- sprite: "player/idle_0" or {"image", "order", "flipX", "color", "size"}

// A bare image name is checked here; true when `v` is an object to check further.
bool checkImageOrObject(const DataJson& v, PartCheck& check, const char* example) {
    if (v.is_string()) {
        // The empty pointer means the value itself rather than a member of it.
        check.sprite(v, "");
        return false;
    }
    if (!v.is_object()) {
        check.error("", std::string("expected an image name or an object such as {\"image\": \"") + example + "\"}");
        return false;
    }
    return true;
}

void checkSprite(const DataJson& v, PartCheck& check) {
    // False covers both a bare name, already checked, and a wrong type, already reported; either
    // way there are no keys to look at.
    if (!checkImageOrObject(v, check, "player/idle_0")) return;
    Keys k(v, check, {"image", "order", "flipX", "color", "size"});
    k.sprite("image");
    // Negative orders are allowed: -1000000 and 1000000 pass, 1000001 is reported.
    if (auto* o = k.get("order"); o && !(o->is_number_integer() && std::llabs(o->get<int64_t>()) <= 1000000))
        check.error("/order", "expected a whole number");
    k.boolean("flipX");
    k.color("color");
    Vec2 size;
    // Zero is refused here, unlike the size of a "ui" element: [2, 0] is an error.
    if (auto* s = k.get("size"); s && !(readVec2(*s, size) && size.x > 0 && size.y > 0))
        check.error("/size", "expected [width, height] in world units, both above 0");
}

void buildSprite(Object& o, const DataJson& v, PartBuild&) {
    if (v.is_string()) {
        o.setSprite(std::make_unique<SpritePart>(o, SpriteAsset{v.get<std::string>()}, SpriteStyle{}));
        return;
    }
    SpriteStyle style;
    style.order = static_cast<int>(field<int64_t>(v, "order", 0));
    style.flipX = field<bool>(v, "flipX", false);
    style.color = colorField(v, "color");
    // Without the key, style.size keeps what SpriteStyle gives it, so a missing size stays
    // distinct from any written one.
    if (auto it = v.find("size"); it != v.end()) {
        Vec2 s;
        readVec2(*it, s);
        style.size = s;
    }
    o.setSprite(std::make_unique<SpritePart>(o, SpriteAsset{field<std::string>(v, "image", "")}, style));
}

// ---- ui: {"anchor", "offset", "size"}

void checkUi(const DataJson& v, PartCheck& check) {
    if (!v.is_object()) {
        check.error("", "expected an object such as {\"anchor\": \"top-left\", \"offset\": [20, 20]}");
        return;
    }
    Keys k(v, check, {"anchor", "offset", "size"});
    ui::Anchor a;
    if (auto* x = k.get("anchor"); x && !(x->is_string() && ui::parseAnchor(x->get<std::string>(), a)))
        check.error("/anchor",
                    "expected one of top-left, top, top-right, left, center, right, bottom-left, bottom, bottom-right");
    // Scratch for both offset and size; only the outcome of each read counts.
    Vec2 p;
    // An offset may be negative, while a size may be 0 but not below.
    if (auto* x = k.get("offset"); x && !readVec2(*x, p)) check.error("/offset", "expected [x, y] in canvas pixels");
    if (auto* x = k.get("size"); x && !(readVec2(*x, p) && p.x >= 0 && p.y >= 0))
        check.error("/size", "expected [width, height] in canvas pixels, 0 or more");
}

// Every key may be missing: {"offset": [0, -40]} gives a centred anchor, that offset and no given
// size.
void buildUi(Object& o, const DataJson& v, PartBuild&) {
    ui::Anchor anchor = ui::Anchor::Center;
    if (auto it = v.find("anchor"); it != v.end()) ui::parseAnchor(it->get_ref<const std::string&>(), anchor);
    Vec2 offset;
    if (auto it = v.find("offset"); it != v.end()) readVec2(*it, offset);
    // Left empty without the key, which makes ElementPart::size() answer with the size last laid
    // out instead of a fixed one.
    std::optional<Vec2> size;
    if (auto it = v.find("size"); it != v.end()) {
        Vec2 s;
        readVec2(*it, s);
        size = s;
    }
    o.addPart(std::make_unique<ui::ElementPart>(o, anchor, offset, size));
}

// ---- text: "Play" or {"text", "size", "color", "align", "wrap", "bold"}

bool parseAlign(const std::string& s, Align& out) {
    // The match is exact, so "Left" is refused. An unknown word leaves `out` as it was.
    if (s == "left") out = Align::Left;
    else if (s == "center") out = Align::Center;
    else if (s == "right") out = Align::Right;
    else return false;
    return true;
}

void checkText(const DataJson& v, PartCheck& check) {
    // Any string is a valid text, the empty one included.
    if (v.is_string()) return;
    if (!v.is_object()) {
        check.error("", "expected a text or an object such as {\"text\": \"Play\", \"size\": 32}");
        return;
    }
    Keys k(v, check, {"text", "size", "color", "align", "wrap", "bold"});
    if (auto* x = k.get("text"); x && !x->is_string()) check.error("/text", "expected a text");
    // Only whole sizes pass: 1 and 400 do, while 0, 401 and 12.5 are reported.
    if (auto* x = k.get("size"); x && !(x->is_number_integer() && x->get<int64_t>() >= 1 && x->get<int64_t>() <= 400))
        check.error("/size", "expected a font size in canvas pixels from 1 to 400");
    k.color("color");
    Align a;
    if (auto* x = k.get("align"); x && !(x->is_string() && parseAlign(x->get<std::string>(), a)))
        check.error("/align", "expected left, center or right");
    k.boolean("wrap");
    k.boolean("bold");
}

void buildText(Object& o, const DataJson& v, PartBuild&) {
    if (v.is_string()) {
        o.setText(std::make_unique<ui::TextPart>(o, v.get<std::string>(), ui::TextStyle{}));
        return;
    }
    ui::TextStyle style;
    // This overwrites the default in TextStyle, so the 32 here has to change together with the one
    // there, or the bare and the object form would differ in size.
    style.size = static_cast<int>(field<int64_t>(v, "size", 32));
    style.color = colorField(v, "color");
    // Without the key, the centred default of TextStyle stays.
    if (auto it = v.find("align"); it != v.end()) parseAlign(it->get_ref<const std::string&>(), style.align);
    style.wrap = field<bool>(v, "wrap", false);
    style.bold = field<bool>(v, "bold", false);
    o.setText(std::make_unique<ui::TextPart>(o, field<std::string>(v, "text", ""), style));
}

// ---- image: "ui/panel" or {"image", "color"}

void checkImage(const DataJson& v, PartCheck& check) {
    if (!checkImageOrObject(v, check, "ui/panel")) return;
    Keys k(v, check, {"image", "color"});
    k.sprite("image");
    k.color("color");
}

void buildImage(Object& o, const DataJson& v, PartBuild&) {
    if (v.is_string()) {
        // Color{} is also what colorField() gives for a missing key, so "ui/panel" and {"image":
        // "ui/panel"} build the same part.
        o.setImage(std::make_unique<ui::ImagePart>(o, SpriteAsset{v.get<std::string>()}, Color{}));
        return;
    }
    o.setImage(std::make_unique<ui::ImagePart>(o, SpriteAsset{field<std::string>(v, "image", "")}, colorField(v, "color")));
}

// ---- button: {"image", "pressed", "onClick", "hotkey", "interactable", "slide"}

struct Call {
    // Names as written in the scene. checkButton() looks the component and operation up in the
    // registry; ButtonPart::click() looks them up again on the target.
    std::string path, component, operation;
};

// "Object/Path.Component.Operation": the last two dot-separated names are
// the component type and the operation, the rest is the object.
std::optional<Call> splitCall(const std::string& s) {
    // Searching from the end lets the object path contain dots itself. "Menu.Game.Play" has its
    // last dot at 9 and the one before at 4, giving "Menu", "Game" and "Play"; "A.B.Game.Play"
    // gives the path "A.B".
    size_t op = s.rfind('.');
    // The test for 0 also protects `op - 1` below, which would wrap round and search the whole
    // string.
    if (op == std::string::npos || op == 0) return std::nullopt;
    size_t comp = s.rfind('.', op - 1);
    if (comp == std::string::npos || comp == 0) return std::nullopt;
    Call c{s.substr(0, comp), s.substr(comp + 1, op - comp - 1), s.substr(op + 1)};
    // Catches neighbouring or trailing dots, as in "Menu..Play" or "Menu.Game.".
    if (c.component.empty() || c.operation.empty()) return std::nullopt;
    return c;
}

// Wants exactly one dot with a name on both sides: "Game.Play" passes, while ".Play", "Game." and
// "Menu.Game.Play" do not. The path stays empty for readCall() to fill in.
std::optional<Call> splitMember(const std::string& s) {
    size_t dot = s.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size() || s.find('.', dot + 1) != std::string::npos)
        return std::nullopt;
    return Call{"", s.substr(0, dot), s.substr(dot + 1)};
}

// The call an onClick entry names, or nullopt; `objectValue` is the JSON
// that names the object.
std::optional<Call> readCall(const DataJson& e, const DataJson** objectValue) {
    if (e.is_string()) {
        *objectValue = &e;
        return splitCall(e.get<std::string>());
    }
    if (!e.is_object()) return std::nullopt;
    auto obj = e.find("object");
    auto call = e.find("call");
    if (obj == e.end() || call == e.end() || !obj->is_string() || !call->is_string()) return std::nullopt;
    auto c = splitMember(call->get<std::string>());
    if (c) {
        // The object form takes the path whole, so dots in it need no splitting.
        c->path = obj->get<std::string>();
        *objectValue = &*obj;
    }
    return c;
}

void checkButton(const DataJson& v, PartCheck& check) {
    if (!v.is_object()) {
        check.error("", "expected an object such as {\"image\": \"ui/button\", \"onClick\": [\"Menu.Game.Play\"]}");
        return;
    }
    Keys k(v, check, {"image", "pressed", "onClick", "hotkey", "interactable", "slide"});
    // An empty name is refused because Pointers takes an empty slide group to mean that the button
    // is no step of a bar.
    if (auto* g = k.get("slide"); g && (!g->is_string() || g->get<std::string>().empty()))
        check.error("/slide", "expected the name of the bar the button is a step of, such as \"Music\"");
    k.sprite("image");
    k.sprite("pressed");
    k.boolean("interactable");
    if (auto* h = k.get("hotkey")) {
        Key key;
        if (!h->is_string() || !keyFromName(h->get<std::string>(), key))
            check.error("/hotkey", "expected a key name such as Escape or Enter");
    }
    auto* calls = k.get("onClick");
    if (!calls) return;
    if (!calls->is_array()) {
        check.error("/onClick", "expected a list of \"Object.Component.Operation\" or {\"object\", \"call\"}");
        return;
    }
    // Each entry is reported at its own index, such as "/onClick/2", and a bad one does not stop
    // the check of those after it.
    for (size_t i = 0; i < calls->size(); ++i) {
        const std::string at = "/onClick/" + std::to_string(i);
        const DataJson* objectValue = nullptr;
        auto c = readCall((*calls)[i], &objectValue);
        if (!c) {
            check.error(at, "expected \"Object/Path.Component.Operation\" or {\"object\": \"X\", \"call\": \"Component.Operation\"}");
            continue;
        }
        // The operation can be looked up only on a type that exists, so an entry gets one of the
        // two errors below, not both.
        const ComponentType* type = ComponentRegistry::instance().find(c->component);
        if (!type) check.error(at, "unknown component type " + inQuotes(c->component));
        else if (!type->operations.count(c->operation))
            check.error(at, c->component + " has no operation " + inQuotes(c->operation));
        // Runs even after an error above, so a wrong object and a wrong component show up
        // together. The pointer is the entry itself for a string, or for instance
        // "/onClick/0/object" for the object form.
        check.reference(DataJson(c->path), (*calls)[i].is_string() ? at : at + "/object", FieldKind::ObjectRef);
    }
}

void buildButton(Object& o, const DataJson& v, PartBuild& build) {
    std::vector<ui::Binding> bindings;
    if (auto calls = v.find("onClick"); calls != v.end()) {
        bindings.reserve(calls->size());
        for (auto& e : *calls) {
            const DataJson* objectValue = nullptr;
            auto c = readCall(e, &objectValue);
            if (!c) continue;
            // The target is looked up before the next line moves the path away. The path is kept
            // in the binding as well, so that click() can name an object it does not find.
            Ref<Object> target(build.find(c->path));
            bindings.push_back({target, std::move(c->path), std::move(c->component), std::move(c->operation)});
        }
    }
    // Stays empty without a key name, and an empty optional equals no key in Pointers::hotkey().
    std::optional<Key> hotkey;
    if (auto h = v.find("hotkey"); h != v.end()) {
        Key key;
        if (keyFromName(h->get_ref<const std::string&>(), key)) hotkey = key;
    }
    auto part = std::make_unique<ui::ButtonPart>(o, SpriteAsset{field<std::string>(v, "image", "")},
                                                 SpriteAsset{field<std::string>(v, "pressed", "")},
                                                 std::move(bindings), hotkey);
    // Both settings lie outside the constructor, so they are applied while `part` still owns the
    // button; the move into the object empties it.
    part->setInteractable(field<bool>(v, "interactable", true));
    part->setSlideGroup(field<std::string>(v, "slide", ""));
    o.addPart(std::move(part));
}

// Also at static initialisation, for the checker and tests that link this file.
[[maybe_unused]] const bool kRegistered = (registerPresentationParts(), true);

}  // namespace

void registerPresentationParts() {
    auto& parsers = PartParsers::instance();
    auto add = [&](const char* key, auto check, auto build) {
        // The first registration of a key stands. That makes the run at static initialisation and
        // a later explicit call harmless together, in either order.
        if (!parsers.find(key)) parsers.add({key, check, build});
    };
    add("sprite", checkSprite, buildSprite);
    add("ui", checkUi, buildUi);
    add("text", checkText, buildText);
    add("image", checkImage, buildImage);
    add("button", checkButton, buildButton);
}

}  // namespace tt
