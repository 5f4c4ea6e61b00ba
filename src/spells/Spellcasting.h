#pragma once

#include "play/Ability.h"
#include "play/AbilityData.h"

#include <memory>
#include <vector>

namespace talemoot {

struct CharacterClass;

// A class's spellcasting feature as one character has it, and which classes cast spells. A class
// of the lists that is not built yet is a null entry.
class Spellcasting : public BasicPassiveAbility {
public:
    // The record of a class's spellcasting feature, whose live ability is a Spellcasting.
    class Data final : public AbilityData {
    public:
        using AbilityData::AbilityData;
        std::shared_ptr<Ability> GetAbility(Character& character,
                                            const ClassLevel* classLevel) const override;
    };

    using BasicPassiveAbility::BasicPassiveAbility;

    // The spells it lets the character cast, each an ability of its own; none are built yet.
    std::vector<std::shared_ptr<Ability>> SpellAbilities() const { return {}; }

    // Bard, cleric, druid, sorcerer, warlock, wizard.
    static const std::vector<const CharacterClass*>& fullLevelCasters();
    // Paladin, ranger.
    static const std::vector<const CharacterClass*>& halfLevelCasters();
    // Both lists, each class once, in first-seen order (so at most one null entry).
    static std::vector<const CharacterClass*> Casters();
};

} // namespace talemoot
