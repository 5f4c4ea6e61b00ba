#pragma once

#include "features/CustomizedPassiveAbilityData.h"
#include "play/Targeting.h"
#include "util/EnumNames.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

struct CharacterClass;
class SpellAbility;
class Spellcasting;

// A spell of the catalogue: its rules data and its texts. Records come from content; nothing
// in the app makes or edits one. Level-up features offer spells as choices.
class Spell final : public CustomizedPassiveAbilityData::IChoice {
public:
    // Member names are shown to users as they stand.
    enum class School : int32_t {
        abjuration = 0,
        conjuration = 1,
        divination = 2,
        enchantment = 3,
        evocation = 4,
        illusion = 5,
        necromancy = 6,
        transmutation = 7
    };
    enum class Component : int32_t { v = 0, s = 1, m = 2 };

    // The lookup form of the name: lower case, letters a to z only.
    std::string LookupName() const;
    bool Cantrip() const { return level == 0; }
    bool HigherLevelBenefit() const { return !higher_level.empty(); }
    // The playable classes of klassNames; names of no such class are left out. Kept from the
    // first call once the class table exists; before it, none and nothing kept.
    const std::vector<const CharacterClass*>& Klasses() const;
    // A rules class casts it.
    bool Supported() const;
    // Its registered rules class made for the caster, else the plain cast.
    std::shared_ptr<SpellAbility> GetAbility(std::shared_ptr<Spellcasting> spellcasting) const;

    std::string ToString() const { return name; }
    std::string Name() const override { return name; }
    // The support banner in bold, a line break, the long description.
    std::optional<std::string> Description() const override;

    std::string name;
    // Catalogue upkeep only.
    bool importLocked = false;
    // Shared by every caster of the spell.
    TargetOptions targetingOptions;
    // 0 to 9; 0 is a cantrip.
    int32_t level = 0;
    // An action-time code; above 1, combat rounds.
    int32_t castingTime = 1;
    // Combat rounds; 0 for an instantaneous spell.
    int32_t duration = 0;
    bool concentration = false;
    bool ritual = false;
    // The material component text.
    std::string additionalComponents;
    std::string shortDescription;
    std::string longDescription;
    std::string castingTime_s;
    std::string duration_s;
    // Empty when a higher slot adds nothing.
    std::string higher_level;
    std::vector<Component> components;
    School school = School::abjuration;
    std::vector<std::string> klassNames;

private:
    mutable std::vector<const CharacterClass*> klasses;
    mutable bool klassesResolved = false;
};

template <> struct EnumNames<Spell::School> {
    static constexpr std::array entries{
        EnumEntry<Spell::School>{Spell::School::abjuration, "abjuration"},
        EnumEntry<Spell::School>{Spell::School::conjuration, "conjuration"},
        EnumEntry<Spell::School>{Spell::School::divination, "divination"},
        EnumEntry<Spell::School>{Spell::School::enchantment, "enchantment"},
        EnumEntry<Spell::School>{Spell::School::evocation, "evocation"},
        EnumEntry<Spell::School>{Spell::School::illusion, "illusion"},
        EnumEntry<Spell::School>{Spell::School::necromancy, "necromancy"},
        EnumEntry<Spell::School>{Spell::School::transmutation, "transmutation"}};
};

template <> struct EnumNames<Spell::Component> {
    static constexpr std::array entries{EnumEntry<Spell::Component>{Spell::Component::v, "v"},
                                        EnumEntry<Spell::Component>{Spell::Component::s, "s"},
                                        EnumEntry<Spell::Component>{Spell::Component::m, "m"}};
};

} // namespace talemoot
