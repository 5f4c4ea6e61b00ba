#pragma once

#include "play/AbilityData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace talemoot {

class ChangeData;
class ClassLevel;
class PlayerCharacter;

// The record of a feature that asks for picks when it is granted. The picks are stored as one
// list under the record's name in the class level's variables, so records of one name share
// their picks.
class CustomizedPassiveAbilityData : public AbilityData {
public:
    // One option a player can pick.
    class IChoice {
    public:
        virtual ~IChoice() = default;
        virtual std::string Name() const = 0;
        // None for options that need no explaining.
        virtual std::optional<std::string> Description() const = 0;
    };

    // A fixed option of one record.
    class Choice final : public IChoice {
    public:
        explicit Choice(std::string optionName, std::optional<std::string> optionDescription = {})
            : name{std::move(optionName)}
            , description{std::move(optionDescription)} {}
        std::string Name() const override { return name; }
        std::optional<std::string> Description() const override { return description; }

        std::string name;
        std::optional<std::string> description;
    };

    explicit CustomizedPassiveAbilityData(std::string recordName, std::vector<const IChoice*> options = {},
                                          int32_t picks = 1, bool repeats = true, bool listed = true)
        : AbilityData(std::move(recordName), {}, listed)
        , choices{std::move(options)}
        , numChoices{picks}
        , allowDups{repeats} {}

    // A live ability that holds the picks; only a player character has picks, so any other
    // creature's holds none, with a report.
    std::shared_ptr<Ability> GetAbility(Character& character, const ClassLevel* classLevel) const override;

    // The options one selector lists: the fixed ones, less those picked before when repeats
    // are refused.
    virtual std::vector<const IChoice*> AvailableChoices(const ClassLevel* classLevel,
                                                         const PlayerCharacter* character) const;
    // The picks stored under the record's name, newest grant first: the class level's when one
    // is given, else the character's (race traits); none without either.
    virtual std::vector<std::string> ChoicesMade(const ClassLevel* classLevel,
                                                 const PlayerCharacter* character) const;
    // The check of this grant's picks (the first numChoices entries, followed by the earlier
    // grants') before any record is built: the error text, or none when they are accepted.
    virtual std::optional<std::string> Validate(const std::vector<std::string>& newChoices,
                                                const ClassLevel* classLevel,
                                                const PlayerCharacter* character) const;
    // The check against the pending character record once every feature has changed it.
    virtual std::optional<std::string> LateValidate(const PlayerCharacter& character,
                                                    const ClassLevel* classLevel,
                                                    const ChangeData& characterChange) const;

    // The fixed options; records whose options depend on the character have none.
    std::vector<const IChoice*> choices;
    // How many picks one grant asks for.
    int32_t numChoices = 1;
    // Whether an option may be picked again over all grants.
    bool allowDups = true;
};

} // namespace talemoot
