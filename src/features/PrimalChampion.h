#pragma once

#include "play/AbilityData.h"

#include <vector>

namespace talemoot {

// Strength and Constitution 4 higher once gained; nothing holds them to a maximum.
class PrimalChampion final : public AbilityData {
public:
    using AbilityData::AbilityData;

    // Appends the character's record of the raised scores.
    void Modify(Character& character, ClassLevel* classLevel, ChangeData& characterRecord,
                std::vector<ChangeData>& changes) const override;

    static constexpr int32_t increase = 4;
};

} // namespace talemoot
