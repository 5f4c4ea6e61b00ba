/*
 * Springs the trap of the opened entity on whoever opens it. The message is appended before
 * FireTrap adds its changes, and a trap without charges adds nothing at all.
 */
#include "rules/TrappedOpenable.h"

#include "rules/Character.h"
#include "rules/Trap.h"
#include "sync/ErrorLogger.h"
#include "util/MarkupText.h"

namespace talemoot {

void TrappedOpenable::OnOpen(Character& character, std::vector<ChangeData>& changes) {
    Entity& owner = MyEntity();
    Trap* trap = PartOf<Trap>(owner);
    if (!trap) {
        ErrorLogger::Log("trap not found for: " + owner.Name());
        return;
    }
    if (trap->charges <= 0) {
        return;
    }
    changes.push_back(character.MessageChange("triggered the trap on " + LiteralMarkup(owner.Name()) + "."));
    trap->FireTrap({&character}, changes);
}

} // namespace talemoot
