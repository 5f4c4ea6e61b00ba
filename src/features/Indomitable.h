#pragma once

#include "play/Ability.h"
#include "play/AbilityData.h"

#include <cstdint>
#include <vector>

namespace talemoot {

class ChangeData;
struct SavingThrow;

// Rerolling a failed saving throw, a number of times between long rests. The uses are counted
// under the feature's name in the granting class level's variables.
class Indomitable final : public BasicPassiveAbility {
public:
    class Data final : public AbilityData {
    public:
        using AbilityData::AbilityData;
        std::shared_ptr<Ability> GetAbility(Character& character,
                                            const ClassLevel* classLevel) const override;
        // A long rest gives every use back; a short rest none.
        void LongRest(Character& character, StringMap* classVariables, StringMap& characterVariables,
                      std::vector<ChangeData>& changes) const override;
    };

    using BasicPassiveAbility::BasicPassiveAbility;

    int32_t NumUsed() const;
    int32_t NumAvailable() const;
    // A failed save, unless both dice of a disadvantaged roll failed, while uses are left.
    bool CanUse(const SavingThrow& save) const;
    // Spends a use and says so in the chat.
    void Use(const SavingThrow& save, std::vector<ChangeData>& changes) const;
};

} // namespace talemoot
