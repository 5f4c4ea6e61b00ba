#pragma once

#include "features/MonsterTraits.h"
#include "play/AbilityData.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// The feature records that monsters share, and what their stat blocks' texts say of them.
namespace talemoot::MonsterAbilities {

// A shared trait with the one line shown under its name.
class TraitData final : public AbilityData {
public:
    TraitData(std::string recordName, std::string rulesText, std::string summary)
        : AbilityData(std::move(recordName), std::move(rulesText)) {
        shortDescription = std::move(summary);
    }
};

inline const Aggressive::Data aggressive{
    "Aggressive",
    "As a bonus action, the orc can move up to its speed toward a hostile creature that it can see.",
    "move towards hostile creature"};
inline const NimbleEscape::Data nimbleEscape{
    "Nimble Escape",
    "The goblin can take the Disengage or Hide action as a bonus action on each of its turns.",
    "disengage or hide"};
inline const TraitData packTactics{
    "Pack Tactics",
    "This creature has advantage on an attack roll against a creature if at least one of the creature's "
    "allies is within 5 ft. of the creature and the ally isn't incapacitated.",
    "adv attacking enemies adjacent to hostiles"};
inline const TraitData webWalker{"Web Walker", "Ignores movement restrictions caused by webbing.",
                                 "Ignores movement restrictions caused by webbing."};
// Whether the creature stands in sunlight is the feature's own use.
inline const SunlightSensitivity sunlightSensitivity{
    "Sunlight Sensitivity",
    "While in sunlight, this creature has disadvantage on attack rolls, as well as on Wisdom (Perception) "
    "checks that rely on sight.",
    "disadv perception & attacking in sunlight"};

// The shared record a stat-block entry of that name stands for; none for an entry of its own.
const AbilityData* Find(std::string_view entryName);

// Squares of blindsight in a stat block's senses text ("blindsight 30 ft., passive
// Perception 10" gives 6); 0 without any.
int32_t BlindsightRange(std::string_view senses);

} // namespace talemoot::MonsterAbilities
