/*
 * Reads the stored language and switches two lists of objects in opposite directions, passing over
 * references that resolve to no object; any value other than keys::korean counts as English.
 */
#include "flow/LanguageTexts.hpp"

#include "platform/Object.hpp"
#include "platform/Store.hpp"
#include "state/Keys.hpp"

namespace tt {

void LanguageTexts::showLanguage() {
    const bool ko = ctx().store().getInt(keys::language) == keys::korean;
    for (const auto& o : korean)
        if (Object* k = o.get()) k->setActive(ko);
    for (const auto& o : english)
        if (Object* e = o.get()) e->setActive(!ko);
}

TT_REGISTER_COMPONENT(LanguageTexts);

}  // namespace tt
