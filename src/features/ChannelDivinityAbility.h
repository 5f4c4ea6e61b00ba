#pragma once

#include "features/FeatureRecord.h"
#include "play/Ability.h"
#include "play/AbilityData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

// Knows how many Channel Divinity uses a rest gives at its class level.
class ChannelDivinity final : public BasicPassiveAbility {
public:
    class Data final : public FeatureRecord<ChannelDivinity> {
    public:
        using FeatureRecord::FeatureRecord;

        // Either rest gives every use back.
        void ShortRest(Character&, StringMap*, StringMap& characterVariables,
                       std::vector<ChangeData>&) const override;
        void LongRest(Character& character, StringMap* classVariables, StringMap& characterVariables,
                      std::vector<ChangeData>& changes) const override {
            ShortRest(character, classVariables, characterVariables, changes);
        }
    };

    using BasicPassiveAbility::BasicPassiveAbility;

    // A cleric gains uses at 6 and 18; another class's grant gives one.
    int32_t NumAvailable() const;
};

// A use of the cleric's or paladin's Channel Divinity. The uses a rest gives back and those spent
// since are shared by every such option, so they are kept once, in the character's variables,
// and the actions list counts them once for the group.
class ChannelDivinityAbility : public CustomActiveAbility {
public:
    static constexpr const char* counterKey = "channel_divinity";

    using CustomActiveAbility::CustomActiveAbility;

    std::string TypeString() const override { return "Channel Divinity"; }
    int32_t SortOrder() const override { return 21; }
    std::optional<std::string> ReasonCantUse() const override;
    // Also one more use spent, in a copy of the character's variables.
    ChangeData CharacterChange() const override;

    // The most any of the character's Channel Divinity grants gives.
    virtual int32_t NumberAvailable() const;
    // Spent since the last rest; unreadable or negative text counts 0.
    virtual int32_t TimesUsed() const;
};

} // namespace talemoot
