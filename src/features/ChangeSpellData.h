#pragma once

#include "features/SpellChoiceData.h"

#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

// The chance to replace one known spell; not listed among the abilities. Every class-table
// entry has a record of its own. A grant stores two picks, the spell given up and the one taken
// instead, or twice "none" when nothing changes.
class ChangeSpellData final : public SpellChoiceData {
public:
    static constexpr std::string_view unchanged = "none";
    // The removal selector's first entry, which stores the "none" pair.
    static constexpr std::string_view doNotChange = "Do not change";

    ChangeSpellData();

    // What a new spell may be: the offers of a new known spell.
    Choices AvailableChoices(const ClassLevel* classLevel, const PlayerCharacter* character) const override;
    // The known leveled spells of the class's spellcasting; none, reported, without one.
    Choices RemoveChoices(const ClassLevel* classLevel, const PlayerCharacter* character) const;
    // The removal selector's entries: "Do not change", then the names of RemoveChoices.
    std::vector<std::string> RemovalOptions(const ClassLevel* classLevel,
                                            const PlayerCharacter* character) const;
    // The pair a grant stores for the selectors' entries.
    static std::vector<std::string> StoredPair(std::string_view removal, std::string_view added);
    std::optional<std::string> Validate(const std::vector<std::string>& newChoices,
                                        const ClassLevel* classLevel,
                                        const PlayerCharacter* character) const override;
    // Takes the given-up spell out of "known_spells" once and adds the new one.
    void Modify(Character& character, ClassLevel* classLevel, ChangeData& characterChange,
                std::vector<ChangeData>& changes) const override;
    // Catches a new spell picked again as the replacement: the new spell's record runs first.
    std::optional<std::string> LateValidate(const PlayerCharacter& character, const ClassLevel* classLevel,
                                            const ChangeData& characterChange) const override;
};

} // namespace talemoot
