#pragma once

#include <memory>
#include <string>
#include <vector>

namespace talemoot {

class Character;
class Spellcasting;

// The spells page of a caster. So far it keeps what it was handed: the caster's id and how many
// spellcasting features it has.
class SpellListView {
public:
    void Initialize(const Character& caster, const std::vector<std::shared_ptr<Spellcasting>>& features);

    std::string casterId;
    std::size_t featureCount = 0;
    int initializations = 0;
};

} // namespace talemoot
