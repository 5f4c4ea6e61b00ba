#include "features/PrimalChampion.h"

#include "features/FeatureCounter.h"
#include "rules/Character.h"

namespace talemoot {

void PrimalChampion::Modify(Character& character, ClassLevel*, ChangeData&,
                            std::vector<ChangeData>& changes) const {
    ChangeData change = character.ModifyChange();
    // Scores come from records: the sum stops at the int range.
    change.Set("strength", FeatureCounter::Add(character.strength, increase));
    change.Set("constitution", FeatureCounter::Add(character.constitution, increase));
    changes.push_back(std::move(change));
}

} // namespace talemoot
