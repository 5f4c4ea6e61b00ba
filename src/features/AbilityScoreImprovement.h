#pragma once

#include "features/CustomizedPassiveAbilityData.h"

#include <array>

namespace talemoot {

// Two picks among the six abilities, each raising its score by one (one ability twice, by
// two) up to 20. A higher Constitution modifier also raises the hit points of every level.
class AbilityScoreImprovement final : public CustomizedPassiveAbilityData {
public:
    AbilityScoreImprovement();

    std::optional<std::string> Validate(const std::vector<std::string>& newChoices,
                                        const ClassLevel* classLevel,
                                        const PlayerCharacter* character) const override;
    void Modify(Character& character, ClassLevel* classLevel, ChangeData& characterChange,
                std::vector<ChangeData>& changes) const override;

    // The options, in the abilities' order.
    static const std::array<Choice, 6> abilities;
};

} // namespace talemoot
