/*
 * Keeps feature rows as child widgets and finds them again by type, so there is no second list to
 * keep in step. A row reaches the owner through EnclosingRowList, which climbs the parents to the
 * nearest list.
 */
#include "sheets/creation/FeatureRowList.h"

#include "screens/common/Controls.h"
#include "sheets/creation/LevelUpAbilityView.h"

namespace talemoot {

FeatureRowList::FeatureRowList(FeatureRowsOwner& rowsOwner)
    : owner{rowsOwner} {
    Controls::Column(*this, 16);
}

LevelUpAbilityView& FeatureRowList::Add(const AbilityData* feature, const ClassLevel* classLevel,
                                        const PlayerCharacter* character) {
    auto& row = AddChild<LevelUpAbilityView>("Row");
    row.Initialize(feature, classLevel, character);
    return row;
}

std::vector<LevelUpAbilityView*> FeatureRowList::Rows() const {
    std::vector<LevelUpAbilityView*> rows;
    for (const auto& child : Children()) {
        if (auto* row = dynamic_cast<LevelUpAbilityView*>(child.get())) {
            rows.push_back(row);
        }
    }
    return rows;
}

void FeatureRowList::Clear() {
    // Loops over the separate vector from Rows(), because removing a child while walking
    // Children() would change the container being walked.
    for (LevelUpAbilityView* row : Rows()) {
        RemoveChild(*row);
    }
}

FeatureRowList* EnclosingRowList(const ui::Widget& widget) {
    for (ui::Widget* above = widget.Parent(); above != nullptr; above = above->Parent()) {
        if (auto* list = dynamic_cast<FeatureRowList*>(above)) {
            return list;
        }
    }
    return nullptr;
}

} // namespace talemoot
