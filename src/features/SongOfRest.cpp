/*
 * Heals a resting creature by one die for each friendly bard it can hear. ApplyAll picks the bards
 * and hands each one's song to Apply, which rolls the die sized by that bard's class level and
 * appends the healing to the caller's changes.
 */
#include "features/SongOfRest.h"

#include "board/ModelManager.h"
#include "play/HealResult.h"
#include "rules/ClassLevel.h"
#include "rules/PlayerCharacter.h"
#include "rules/Roll.h"
#include "util/StringExtensions.h"

namespace talemoot {

void SongOfRest::ApplyAll(Character& character, std::vector<ChangeData>& changes) {
    if (!ModelManager::instance) {
        return;
    }
    for (PlayerCharacter* bard : ModelManager::instance->PlayerCharacters()) {
        const auto song = bard->GetAbility<SongOfRest>();
        if (!song || !song->CanUse() || bard->friendly != character.friendly || !character.CanHear(bard)) {
            continue;
        }
        song->Apply(character, changes);
    }
}

int32_t SongOfRest::DiceSizeAt(int32_t bardLevel) {
    if (bardLevel >= 17) {
        return 12;
    }
    if (bardLevel >= 13) {
        return 10;
    }
    return bardLevel >= 9 ? 8 : 6;
}

int32_t SongOfRest::DiceSize() const {
    // Without a class level the level counts as 0, which gives the d6.
    return DiceSizeAt(classLevel ? classLevel->Level() : 0);
}

bool SongOfRest::CanUse() const {
    return !character->ReasonCantTakeActions(true);
}

std::shared_ptr<Roll> SongOfRest::HealingRoll() const {
    return Roll::Do(1, DiceSize(), 0);
}

void SongOfRest::Apply(Character& target, std::vector<ChangeData>& changes) const {
    // Compares newHp, so a creature already at its maximum gets no roll and no change record.
    if (target.newHp >= target.HPMax()) {
        return;
    }
    HealResult heal(target, HealingRoll(), StringExtensions::Capitalize(character->Name()) + "'s " + Name());
    heal.AddChanges(changes);
}

} // namespace talemoot
