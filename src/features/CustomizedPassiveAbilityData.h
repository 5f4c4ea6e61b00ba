#pragma once

#include "play/AbilityData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace talemoot {

class ClassLevel;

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

    // The picks stored on the class level, newest grant first; none without a class level or
    // when nothing is stored.
    std::vector<std::string> ChoicesMade(const ClassLevel* classLevel) const;
    // A live ability that holds the picks.
    std::shared_ptr<Ability> GetAbility(Character& character, const ClassLevel* classLevel) const override;

    // The fixed options; records whose options depend on the character have none.
    std::vector<const IChoice*> choices;
    // How many picks one grant asks for.
    int32_t numChoices = 1;
    // Whether an option may be picked again over all grants.
    bool allowDups = true;
};

} // namespace talemoot
