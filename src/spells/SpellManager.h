#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "spells/Spell.h"
#include "util/TextHash.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

struct CharacterClass;

// The spell catalogue and every lookup of it. Names are found by their lookup form, so case,
// blanks, digits and punctuation do not matter; of two spells of one form the earlier wins.
// Lists come in catalogue order unless said otherwise.
class SpellManager : public engine::SceneObject, public engine::Singleton<SpellManager> {
public:
    explicit SpellManager(std::vector<Spell> catalogue);

    // Null when no spell has the name's form.
    const Spell* Get(std::string_view spellName) const;
    // The spells of the names in their order, a name given twice twice. An empty name (what an
    // empty stored list reads as) is passed over; a name of no spell is left out and reported,
    // once per name for the run, since the lists are rebuilt often.
    std::vector<const Spell*> Get(const std::vector<std::string>& spellNames) const;
    // The class's spells of levels 1 to maxLevel.
    std::vector<const Spell*> For(const CharacterClass* klass, int32_t maxLevel) const;
    std::vector<const Spell*> Cantrips(const CharacterClass* klass) const;
    // Every spell up to maxLevel, cantrips included.
    std::vector<const Spell*> All(int32_t maxLevel) const;
    const std::vector<Spell>& All() const { return spells; }

protected:
    // Writes which spells a rules class casts.
    void Awake() override;

private:
    // Set once: abilities hold pointers to its records.
    const std::vector<Spell> spells;
    TextMap<std::size_t> byLookupName;
    mutable TextSet reported;
};

} // namespace talemoot
