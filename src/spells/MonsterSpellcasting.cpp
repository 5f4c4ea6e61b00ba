/*
 * Answers null for any entry and character, so callers must handle having no feature.
 */
#include "spells/MonsterSpellcasting.h"

namespace talemoot {

std::shared_ptr<MonsterSpellcasting> MonsterSpellcasting::Matches(const MonsterAbility& /*data*/,
                                                                  Character& /*character*/) {
    return nullptr;
}

} // namespace talemoot
