#pragma once

#include "play/AbilityData.h"

#include <cstdint>
#include <string_view>

// The feature records that monsters share, and what their stat blocks' texts say of them.
namespace talemoot::MonsterAbilities {

inline const AbilityData webWalker{"Web Walker",
                                   "Ignores movement restrictions caused by webbing and always knows where "
                                   "anything touching its webs is."};

// The shared record a stat-block entry of that name stands for; none for an entry of its own.
const AbilityData* Find(std::string_view entryName);

// Squares of blindsight in a stat block's senses text ("blindsight 30 ft., passive
// Perception 10" gives 6); 0 without any.
int32_t BlindsightRange(std::string_view senses);

} // namespace talemoot::MonsterAbilities
