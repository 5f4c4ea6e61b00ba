#pragma once

#include "sync/ChangeData.h"

#include <string_view>
#include <vector>

namespace talemoot {

class Character;

// What the actions that move things ask of the open game and the screens.
namespace relocation {

bool GmMode();
Character* ActiveCharacter();
// Both the action and the free item interaction are spent.
bool NoActionLeft(const Character& character);
void Flash(std::string_view text);
// One log of the action's records, then the chat; false when the log was refused.
bool Send(std::vector<ChangeData> changes);

} // namespace relocation
} // namespace talemoot
