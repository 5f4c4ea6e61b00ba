#pragma once

#include "features/CustomizedPassiveAbilityData.h"
#include "play/Ability.h"

#include <string>
#include <utility>
#include <vector>

namespace talemoot {

// A feature with picks, as one creature has it: the picks its class level (or, for a race
// trait, the character) holds.
class CustomizedPassiveAbility : public BasicPassiveAbility {
public:
    CustomizedPassiveAbility(Character* owner, const CustomizedPassiveAbilityData& record,
                             const ClassLevel* level, std::vector<std::string> picks)
        : BasicPassiveAbility(owner, record, level)
        , choices{std::move(picks)} {}

    std::vector<std::string> choices;
};

// Proficiency bonus counted twice for the picked skills and tools.
class Expertise final : public CustomizedPassiveAbility {
public:
    using CustomizedPassiveAbility::CustomizedPassiveAbility;

    // The record of the feature, whose live ability is an Expertise.
    class Data final : public CustomizedPassiveAbilityData {
    public:
        // With tools (the rogue's), the option of thieves' tools follows the skills; the rules
        // text is that class's.
        Data(std::string recordName, int32_t picks, bool tools = false);
        std::shared_ptr<Ability> GetAbility(Character& character,
                                            const ClassLevel* classLevel) const override;
        // Every option, an earlier pick included: the check refuses it with its reason.
        std::vector<const IChoice*> AvailableChoices(const ClassLevel* classLevel,
                                                     const PlayerCharacter* character) const override;
        // Each pick, of every grant, must be one of the pending proficiencies.
        std::optional<std::string> LateValidate(const PlayerCharacter& character,
                                                const ClassLevel* classLevel,
                                                const ChangeData& characterChange) const override;

        bool thievesTools = false;
        static const Choice thievesToolsChoice;
    };
};

} // namespace talemoot
