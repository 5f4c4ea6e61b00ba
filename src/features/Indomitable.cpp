/*
 * Works out how many failed saving throws can still be rerolled and records each reroll. CanUse
 * sets the count kept in the class level's variables against an allowance that grows with the
 * level, Use appends the changes that spend one, and LongRest clears the counter. All of them
 * reach the same counter through the feature's name.
 */
#include "features/Indomitable.h"

#include "features/FeatureCounter.h"
#include "rules/Character.h"
#include "rules/ClassLevel.h"
#include "rules/SavingThrow.h"

namespace talemoot {

std::shared_ptr<Ability> Indomitable::Data::GetAbility(Character& character,
                                                       const ClassLevel* classLevel) const {
    return std::make_shared<Indomitable>(&character, *this, classLevel);
}

void Indomitable::Data::LongRest(Character&, StringMap* classVariables, StringMap&,
                                 std::vector<ChangeData>&) const {
    FeatureCounter::Clear(classVariables, name);
}

int32_t Indomitable::NumUsed() const {
    return FeatureCounter::Get(classLevel, data->name);
}

int32_t Indomitable::NumAvailable() const {
    // Without a class level the level is 0, which still allows one use. Levels 13 to 16 give 2,
    // and 17 and up give 3.
    const int32_t level = classLevel ? classLevel->Level() : 0;
    if (level > 16) {
        return 3;
    }
    return level < 13 ? 1 : 2;
}

bool Indomitable::CanUse(const SavingThrow& save) const {
    if (save.Success() || save.MultipleRollsFailed()) {
        return false;
    }
    return NumUsed() < NumAvailable();
}

void Indomitable::Use(const SavingThrow& save, std::vector<ChangeData>& changes) const {
    ChangeData change = character->ModifyChange();
    if (classLevel) {
        FeatureCounter::Write(change, *classLevel, data->name);
    }
    changes.push_back(std::move(change));
    changes.push_back(character->MessageChange("used Indomitable to reroll.", save.roll->ToString()));
}

} // namespace talemoot
