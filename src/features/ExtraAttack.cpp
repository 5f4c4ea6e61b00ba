/*
 * Derives the number of extra attacks from the class level alone, with one as the answer for a
 * missing level or a class other than fighter.
 */
#include "features/ExtraAttack.h"

#include "rules/CharacterClassManager.h"
#include "rules/ClassLevel.h"

namespace talemoot {

int32_t ExtraAttack::Num(const ClassLevel* classLevel) {
    if (!classLevel || classLevel->characterClass != CharacterClassManager::fighter()) {
        return 1;
    }
    const int32_t level = classLevel->Level();
    // Tested before 11, since a level 20 fighter would pass that test too and get only two.
    if (level >= 20) {
        return 3;
    }
    return level >= 11 ? 2 : 1;
}

} // namespace talemoot
