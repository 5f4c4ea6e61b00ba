#include "sheets/spells/SpellbookRow.h"

#include "screens/common/Controls.h"
#include "sheets/spells/SpellInfoView.h"
#include "spells/SpellManager.h"
#include "ui/Label.h"

namespace talemoot {

SpellbookRow::SpellbookRow(std::string_view spellName)
    : spell{spellName}
    , name{&AddChild<ui::Label>("Name")} {
    name->SetText(spellName);
    Controls::AddButton(*this, "Info", "Info", [this] { Info(); });
}

void SpellbookRow::Info() const {
    const Spell* found = SpellManager::instance ? SpellManager::instance->Get(spell) : nullptr;
    if (found != nullptr) {
        SpellInfoView::Show(*found);
    }
}

} // namespace talemoot
