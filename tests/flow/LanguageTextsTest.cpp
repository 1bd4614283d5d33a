// The shipped screens in both languages: every English text group has a
// Korean twin saying the same things, and a language changed in the
// settings over a running screen shows every text as a fresh start in that
// language would.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/EngineAccess.hpp"
#include "engine/Scene.hpp"
#include "engine/scene/GameData.hpp"
#include "flow/LanguageTexts.hpp"
#include "levels/traps/TrapLevel1.hpp"
#include "platform/Fields.hpp"
#include "platform/Presentation.hpp"
#include "platform/Store.hpp"
#include "support/EngineHarness.hpp"

namespace tt::test {
namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Hangul syllables are U+AC00..U+D7A3: three UTF-8 bytes led by 0xEA..0xED.
bool hasHangul(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0xEA && c <= 0xED) return true;
    return false;
}

bool hasLetter(const std::string& s) {
    for (unsigned char c : s)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80) return true;
    return false;
}

// The texts of a group by name in hierarchy order; the group's own text
// (a twin that is itself a text) is named "".
void textsOf(const Object& o, std::vector<std::pair<std::string, std::string>>& out, bool group = true) {
    if (const UiText* t = o.text()) out.emplace_back(group ? "" : o.name(), t->text());
    for (const Object* c : o.children()) textsOf(*c, out, false);
}

class LanguageTextsTest : public EngineHarness {
protected:
    LanguageTextsTest() : EngineHarness("../game", "languages") { keepTrace_ = false; }
    void SetUp() override { freshDataDir(); }

    const std::vector<std::string>& scenes() { return engine().gameData().project().scenes; }

    void play(const std::string& scene, int language) {
        freshDataDir();
        start();
        store().setInt("yourlife", 5);
        store().setInt("language", language);
        load(scene);
        frames(1);
    }

    // Whether each language variant of the scene (NAME + "Korea" / "UK") is on.
    std::map<std::string, bool> variants() {
        std::map<std::string, bool> out;
        for (const auto& o : engine().scene().objects())
            if (endsWith(o->name(), "Korea") || endsWith(o->name(), "UK"))
                out[(o->parent() ? o->parent()->name() + "/" : "") + o->name()] = o->activeSelf();
        return out;
    }

    // A component of that type added to an object, as a scene would carry it.
    Component& addComponent(Object& o, const char* typeName) {
        const ComponentType* type = ComponentRegistry::instance().find(typeName);
        if (!type) throw std::runtime_error(std::string("no component type ") + typeName);
        auto made = type->create();
        EngineAccess::attach(*made, o, *type);
        return EngineAccess::addComponent(o, std::move(made));
    }
};

TEST_F(LanguageTextsTest, EveryEnglishTextGroupHasAKoreanTwin) {
    start();
    for (const std::string& scene : std::vector<std::string>(scenes())) {
        load(scene);
        for (const auto& o : engine().scene().objects()) {
            if (!endsWith(o->name(), "UK")) continue;
            const std::string twinName = o->name().substr(0, o->name().size() - 2) + "Korea";
            SCOPED_TRACE(scene + ": " + o->name());
            const Object* twin = o->parent() ? o->parent()->child(twinName) : find(twinName);
            ASSERT_NE(twin, nullptr) << "no " << twinName << " beside it";
            std::vector<std::pair<std::string, std::string>> en, ko;
            textsOf(*o, en);
            textsOf(*twin, ko);
            ASSERT_EQ(en.size(), ko.size());
            for (size_t i = 0; i < en.size(); ++i) {
                EXPECT_EQ(en[i].first, ko[i].first) << "the twins' texts differ in name or order";
                EXPECT_FALSE(hasHangul(en[i].second)) << en[i].first << ": " << en[i].second;
                // A text in words is written in Korean in the Korean group.
                if (hasLetter(en[i].second)) {
                    EXPECT_TRUE(hasHangul(ko[i].second)) << ko[i].first << ": " << ko[i].second;
                }
            }
        }
    }
}

// Compared with a fresh start in the new language, so the scenes where the
// scene navigation switches nothing stay as placed in both runs.
TEST_F(LanguageTextsTest, TheSettingsSwitchEveryTextOfTheScreenAtOnce) {
    start();
    const std::vector<std::string> all = scenes();
    int checked = 0;
    for (const std::string& scene : all) {
        for (int language : {0, 1}) {
            SCOPED_TRACE(scene + (language ? " from Korean" : " from English"));
            play(scene, 1 - language);
            const auto fresh = variants();
            play(scene, language);
            Object* panel = find("SettingsPanel");
            if (!panel) break;
            if (scene != "Settings") {
                ASSERT_EQ(obj("Canvas").sendOperation("PauseGame"), 1);
            }
            ASSERT_EQ(panel->sendOperation("ToggleLanguage"), 1);
            frames(1);
            EXPECT_EQ(store().getInt("language"), 1 - language);
            EXPECT_EQ(variants(), fresh);
            EXPECT_EQ(logged(LogLevel::Error), std::vector<std::string>{});
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no scene with the settings panel";
}

// Text twins on an object none of the shipped screens has, under a text group
// or a director of its own: the switch reaches them by what they do, not by
// the name of the object carrying them.
TEST_F(LanguageTextsTest, TheSettingsSwitchTextsOnAnObjectOfAnyName) {
    struct Case {
        const char* type;
        void (*wire)(Component&, Object& korean, Object& english);
    };
    const Case cases[] = {
        {"LanguageTexts",
         [](Component& c, Object& ko, Object& en) {
             auto& t = static_cast<LanguageTexts&>(c);
             t.korean = {&ko};
             t.english = {&en};
         }},
        {"TrapLevel1",
         [](Component& c, Object& ko, Object& en) {
             auto& t = static_cast<TrapLevel1&>(c);
             t.kTrap = &ko;
             t.ukTrap = &en;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        play("level2", 0);
        Scene& scene = engine().scene();
        Object& sign = scene.createObject("RoadSign");
        Object& ko = scene.createObject("RoadSignKorea", &sign);
        Object& en = scene.createObject("RoadSignUK", &sign);
        c.wire(addComponent(sign, c.type), ko, en);
        frames(1);
        ASSERT_TRUE(en.activeSelf() && !ko.activeSelf()) << "not started in English";

        ASSERT_EQ(obj("Canvas").sendOperation("PauseGame"), 1);
        ASSERT_EQ(obj("SettingsPanel").sendOperation("ToggleLanguage"), 1);
        EXPECT_TRUE(ko.activeSelf());
        EXPECT_FALSE(en.activeSelf());
        ASSERT_EQ(obj("SettingsPanel").sendOperation("ToggleLanguage"), 1);
        EXPECT_FALSE(ko.activeSelf());
        EXPECT_TRUE(en.activeSelf());
        EXPECT_EQ(logged(LogLevel::Error), std::vector<std::string>{});
    }
}

// A component whose twins are missing logs its own error and the switch goes
// on to the components after it.
TEST_F(LanguageTextsTest, AComponentWithMissingTwinsStopsOnlyItself) {
    play("level2", 0);
    Scene& scene = engine().scene();
    addComponent(scene.createObject("Unwired"), "LoadScence");  // the level's pairs, none set
    Object& sign = scene.createObject("RoadSign");
    Object& ko = scene.createObject("RoadSignKorea", &sign);
    Object& en = scene.createObject("RoadSignUK", &sign);
    auto& texts = static_cast<LanguageTexts&>(addComponent(sign, "LanguageTexts"));
    texts.korean = {&ko};
    texts.english = {&en};
    frames(1);
    mark();

    ASSERT_EQ(obj("SettingsPanel").sendOperation("ToggleLanguage"), 1);
    EXPECT_TRUE(ko.activeSelf());
    EXPECT_FALSE(en.activeSelf());
    EXPECT_TRUE(obj("PauseKorea").activeSelf());
    const std::vector<std::string> errors = logged(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Unwired"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("showLanguage"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace tt::test
