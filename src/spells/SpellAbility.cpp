#include "spells/SpellAbility.h"

#include "spells/Spell.h"
#include "spells/Spellcasting.h"
#include "util/IntExtensions.h"

namespace talemoot {

SpellAbility::SpellAbility(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : ActiveAbility(feature ? feature->character : nullptr, feature ? feature->classLevel : nullptr)
    , spell{&castSpell}
    , spellcastingAbility{std::move(feature)}
    , castLevel{castSpell.level} {}

std::string SpellAbility::Name() const {
    return spell->name;
}

std::string SpellAbility::TypeString() const {
    const std::string school = EnumName(spell->school);
    return spell->Cantrip() ? "Cantrip " + school : IntExtensions::Ordinal(spell->level) + " " + school;
}

int32_t SpellAbility::SortOrder() const {
    return 20 - spell->level;
}

int32_t SpellAbility::ActionTime() const {
    return spell->castingTime;
}

const TargetOptions& SpellAbility::TargetingOptions() const {
    return spell->targetingOptions;
}

} // namespace talemoot
