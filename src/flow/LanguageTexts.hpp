// Shows the Korean or the English twin of each text group when its object
// starts, in any scene: for texts beyond the pairs the scene navigation
// switches (the second chapter's boss card on the level select screen).
#pragma once

#include <vector>

#include "platform/Fields.hpp"
#include "platform/ShowsLanguage.hpp"

namespace tt {

class LanguageTexts final : public Component, public ShowsLanguage {
public:
    static constexpr const char* kTypeName = "LanguageTexts";
    static void describe(Fields<LanguageTexts>& f) {
        f.field("korean", &LanguageTexts::korean).field("english", &LanguageTexts::english);
    }

    // Twins at the same places of the two lists.
    std::vector<Ref<Object>> korean;
    std::vector<Ref<Object>> english;

    void start() override { showLanguage(); }
    // Switches the twins to the stored language.
    void showLanguage() override;
};

}  // namespace tt
