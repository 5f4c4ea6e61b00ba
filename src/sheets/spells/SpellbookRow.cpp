/*
 * Keeps the spell's name and shows it in a child label.
 */
#include "sheets/spells/SpellbookRow.h"

#include "ui/Label.h"

namespace talemoot {

SpellbookRow::SpellbookRow(std::string_view spellName)
    : spell{spellName}
    , name{&AddChild<ui::Label>("Name")} {
    name->SetText(spellName);
}

} // namespace talemoot
