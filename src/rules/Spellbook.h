#pragma once

#include "rules/Entity.h"

#include <string>
#include <vector>

namespace talemoot {

// A wizard's book of spells: the names its owner's known spells are read from.
class Spellbook : public Entity {
public:
    explicit Spellbook(std::string objectName = {});

    // The keys of an entity, then "spells" and, when there is one, "owner".
    ChangeData Save() override;
    // The keys of an entity first; "spells" replaces the list, then "add_spells" appends.
    void UpdateProperties(const ChangeData& data) override;

    std::vector<std::string> spells;
    std::string owner;
};

} // namespace talemoot
