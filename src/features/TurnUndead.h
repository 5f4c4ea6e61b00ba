#pragma once

#include "features/ChannelDivinityAbility.h"
#include "features/FeatureRecord.h"
#include "play/CreatureEffects.h"

#include <optional>
#include <string>
#include <vector>

namespace talemoot {

// Undead in a box around the cleric save on Wisdom or flee; from cleric level 5 the weakest of
// them are destroyed instead.
class TurnUndead final : public ChannelDivinityAbility {
public:
    class Data final : public FeatureRecord<TurnUndead, ActiveAbilityData> {
    public:
        Data(std::string recordName, std::string summary, std::string rulesText);
    };

    using ChannelDivinityAbility::ChannelDivinityAbility;

    void TargetSelected(const TargetSelection* selection) override;
    // Also refused without a holy symbol carried at any depth.
    std::optional<std::string> ReasonCantUse() const override;
    // The highest challenge rating destroyed on a failed save; -1, none, below cleric level 5.
    float DestroyCR() const;
};

// A turned creature: each turn it spends fleeing from the cleric and dodging. It keeps the
// cleric by id, so that a cleric gone since is never used.
class TurnUndeadEffect final : public NamedEffect {
public:
    TurnUndeadEffect();
    explicit TurnUndeadEffect(const Entity& turner);

    // A "turner" naming no entity, or no character, is reported and the turner kept.
    void Update(const StringMap& map) override;
    StringMap Save() const override;
    void OnDamageReceived(Entity* attacker, const Damage& damage, std::vector<ChangeData>& changes) override;
    void OnTurnStart(std::vector<ChangeData>& changes) override;

    // The cleric while registered, else null.
    Character* Turner() const;

    std::string turnerId;
};
TALEMOOT_REGISTER_EFFECT(TurnUndeadEffect);

} // namespace talemoot
