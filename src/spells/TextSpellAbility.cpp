/*
 * Casts a spell by reporting it: one line is built from the base message, the target names and the
 * spell's text, and is appended after the cast's other changes. Without targets it is still sent.
 */
#include "spells/TextSpellAbility.h"

#include <vector>

namespace talemoot {

void TextSpellAbility::TargetSelected(const TargetSelection* selection) {
    if (!CasterPresent()) {
        return;
    }
    const std::vector<Entity*> targets = selection ? selection->entities : std::vector<Entity*>{};
    std::string report = BaseMessage();
    if (!targets.empty()) {
        report += " on " + TargetNames(targets);
    }
    if (!text.empty()) {
        report += " " + text;
    }
    std::vector<ChangeData> changes = Changes(targets);
    changes.push_back(MessageChange(report));
    SendUse(std::move(changes));
}

} // namespace talemoot
