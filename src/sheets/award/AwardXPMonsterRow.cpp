/*
 * Builds a row with a name on the left and a right-aligned amount, then fills it from a slain
 * monster that it keeps, since the award's total is summed from the rows.
 */
#include "sheets/award/AwardXPMonsterRow.h"

#include "screens/common/Controls.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/Widget.h"
#include "util/NumberText.h"

#include <utility>

namespace talemoot {

AwardXPMonsterRow::AwardXPMonsterRow(ui::Widget& parent, std::string_view name)
    : row{parent.AddChild(name)}
    , nameText{Controls::AddText(row, "Name")}
    , xpText{Controls::AddText(row, "XP")} {
    auto& layout = row.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    layout.spacing = 12;
    layout.childForceExpandWidth = true;
    xpText.alignment = ui::Alignment::middleRight;
}

void AwardXPMonsterRow::Initialize(SlainMonster slain) {
    monster = std::move(slain);
    // Read from monster, as slain has been moved from.
    nameText.SetText(monster.name);
    xpText.SetText(NumberText::Format(monster.xp));
}

} // namespace talemoot
