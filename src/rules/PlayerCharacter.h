#pragma once

#include "rules/Character.h"

#include <vector>

namespace talemoot {

class Equipment;

// A creature a player controls, with the items it has equipped.
class PlayerCharacter : public Character {
public:
    using Character::Character;

    // Every equipped item, in the order it was equipped; the board keeps the items.
    std::vector<Equipment*> equipment;
};

} // namespace talemoot
