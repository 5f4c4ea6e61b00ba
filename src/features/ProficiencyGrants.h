#pragma once

#include <string>
#include <vector>

namespace talemoot {

class ChangeData;
class Character;

// The proficiency list a level-up is building: the pending record's, else a copy of the
// character's, so that several features add to one list without touching the character.
std::vector<std::string> PendingProficiencies(const ChangeData& characterChange, const Character& character);

} // namespace talemoot
