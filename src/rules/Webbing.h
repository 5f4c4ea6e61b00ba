#pragma once

#include "rules/Entity.h"

#include <vector>

namespace talemoot {

// Web strands that can be cut or burnt away: fire hurts them twice over, blows, poison and
// the mind do nothing.
class Webbing : public Entity {
public:
    using Entity::Entity;

    std::vector<DamageType> Vulnerabilities() const override { return {DamageType::Fire}; }
    std::vector<DamageType> Immunities() const override {
        return {DamageType::Bludgeoning, DamageType::Poison, DamageType::Psychic};
    }
    // Destroyed once its hit points are gone.
    void OnDamageReceived(Entity* attacker, const Damage& damage, std::vector<ChangeData>& changes) override;
};

} // namespace talemoot
