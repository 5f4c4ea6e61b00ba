#pragma once

#include <string>

namespace talemoot {

class Monster;

// The abilities page of a monster. So far it keeps the id of the monster it was handed.
class AbilityDetailsView {
public:
    void Initialize(const Monster& monster);

    std::string monsterId;
    int initializations = 0;
};

} // namespace talemoot
