#pragma once

#include "play/AbilityData.h"

#include <vector>

namespace talemoot {

// The rogues' secret language, learnt as the feature is gained.
class ThievesCant final : public AbilityData {
public:
    using AbilityData::AbilityData;

    // Adds the language to the pending languages unless they name it already, in any letter case.
    void Modify(Character& character, ClassLevel* classLevel, ChangeData& characterChange,
                std::vector<ChangeData>& levelUpChanges) const override;
};

} // namespace talemoot
