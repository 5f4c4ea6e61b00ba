/*
 * Works out the whole language list and writes it back as one pending change, leaving the
 * character itself untouched.
 */
#include "features/ThievesCant.h"

#include "rules/Character.h"
#include "rules/Language.h"
#include "sync/ChangeData.h"
#include "util/EnumNames.h"
#include "util/UnicodeCase.h"

#include <string>

namespace talemoot {

void ThievesCant::Modify(Character& character, ClassLevel*, ChangeData& characterChange,
                         std::vector<ChangeData>&) const {
    const std::string language = EnumName(Language::thievesCant);
    // The pending value wins over the character's own, so languages put into the same change
    // earlier are kept instead of overwritten.
    const std::string known = characterChange.Get("languages").value_or(character.languages);
    if (known.empty()) {
        characterChange.Set("languages", language);
    } else if (UnicodeCase::Lower(known).find(UnicodeCase::Lower(language)) == std::string::npos) {
        characterChange.Set("languages", known + ", " + language);
    } else {
        characterChange.Set("languages", known);
    }
}

} // namespace talemoot
