/*
 * Lets the base entity handle the damage first, then adds deletion and a message once newHp is
 * spent.
 */
#include "rules/Webbing.h"

namespace talemoot {

void Webbing::OnDamageReceived(Entity* attacker, const Damage& damage, std::vector<ChangeData>& changes) {
    Entity::OnDamageReceived(attacker, damage, changes);
    if (newHp <= 0) {
        DeleteChanges(changes);
        changes.push_back(MessageChange("was destroyed."));
    }
}

} // namespace talemoot
