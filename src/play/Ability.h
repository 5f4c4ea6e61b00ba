#pragma once

#include "play/AbilityData.h"
#include "rules/Condition.h"

#include <string>
#include <utility>
#include <vector>

namespace talemoot {

class Character;
class ClassLevel;

// Something a creature can do or has: made for one creature (and, for a class feature, one of
// its class levels) each time its abilities are listed.
class Ability {
public:
    explicit Ability(Character* owner, const ClassLevel* level = nullptr)
        : character{owner}
        , classLevel{level} {}
    virtual ~Ability() = default;

    // The shown name; also the key of the recent-abilities list.
    virtual std::string Name() const = 0;

    Character* character = nullptr;
    // None for a racial trait or a basic action.
    const ClassLevel* classLevel = nullptr;
};

// An ability the creature uses.
class ActiveAbility : public Ability {
public:
    using Ability::Ability;
};

// A feature that only holds: its record says what it does.
class BasicPassiveAbility : public Ability {
public:
    BasicPassiveAbility(Character* owner, const AbilityData& record, const ClassLevel* level = nullptr)
        : Ability(owner, level)
        , data{&record} {}

    std::string Name() const override { return data->name; }

    // Compared by address: the feature's identity.
    const AbilityData* data;
};

// A feature used as an action of its own.
class CustomActiveAbility : public ActiveAbility {
public:
    CustomActiveAbility(Character* owner, const AbilityData& record, const ClassLevel* level = nullptr)
        : ActiveAbility(owner, level)
        , data{&record} {}

    std::string Name() const override { return data->name; }

    const AbilityData* data;
};

// The record of a feature that gives advantage on saves against some conditions.
class ConditionAdvantageAbilityData : public AbilityData {
public:
    ConditionAdvantageAbilityData(std::string recordName, std::vector<Condition> against,
                                  std::string rulesText = {})
        : AbilityData(std::move(recordName), std::move(rulesText))
        , conditions{std::move(against)} {}

    std::vector<Condition> conditions;
};

class ConditionAdvantageAbility : public BasicPassiveAbility {
public:
    ConditionAdvantageAbility(Character* owner, const ConditionAdvantageAbilityData& record,
                              const ClassLevel* level = nullptr)
        : BasicPassiveAbility(owner, record, level) {}

    // Its record lists the condition.
    bool AdvantageOnCondition(Condition condition) const;
};

} // namespace talemoot
