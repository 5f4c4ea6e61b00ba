#pragma once

#include "play/AbilityData.h"
#include "play/Targeting.h"
#include "rules/Condition.h"
#include "sync/ChangeData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talemoot {

class Character;
class ClassLevel;
class Entity;

// Something a creature can do or has: made for one creature (and, for a class feature, one of
// its class levels) each time its abilities are listed.
class Ability : public std::enable_shared_from_this<Ability> {
public:
    explicit Ability(Character* owner, const ClassLevel* level = nullptr)
        : character{owner}
        , classLevel{level} {}
    virtual ~Ability() = default;

    virtual std::string ToString() const { return Name(); }
    // The listing order: negative puts this one first. Usable active abilities come before
    // unusable ones, then the sort order, then the name.
    virtual int CompareTo(const Ability* other) const;
    virtual std::string Title() const { return Name(); }
    // What a search over abilities reads besides the title.
    virtual std::string SearchString() const { return TypeString() + " " + LongDescription().value_or(""); }
    // The shown name; also the key of the recent-abilities list.
    virtual std::string Name() const = 0;
    // A long description worth an info button.
    virtual bool HasInfo() const;
    virtual std::optional<std::string> ShortDescription() const { return std::string(); }
    virtual std::string TypeString() const = 0;
    virtual std::optional<std::string> LongDescription() const { return ShortDescription(); }
    // Smaller first.
    virtual int32_t SortOrder() const = 0;
    virtual bool Shown() const { return true; }

    // Names in the root collation order; a missing other comes after.
    int SecondarySort(const Ability* other) const;
    // The creature's chat record of the message, "used <i>" + name + "</i>." without one.
    ChangeData MessageChange(std::optional<std::string_view> message,
                             std::optional<std::string_view> rollString = std::nullopt) const;

    Character* character = nullptr;
    // None for a racial trait or a basic action.
    const ClassLevel* classLevel = nullptr;
};

// An ability the creature uses.
class ActiveAbility : public Ability {
public:
    // Action costs.
    static constexpr int32_t bonusAction = 0;
    static constexpr int32_t action = 1;
    static constexpr int32_t reaction = -1;
    static constexpr int32_t free = -2;

    using Ability::Ability;

    std::string TypeString() const override { return "Ability"; }
    int32_t SortOrder() const override { return 25; }
    // Starts a use; by default the user aims it.
    virtual void Plan() { ChooseTargets(); }
    // Carries the use out on the user's choice; the selection may be null.
    virtual void TargetSelected(const TargetSelection* selection) = 0;
    virtual bool Harmful() const { return true; }
    // Refused outside the creature's own turn in initiative.
    virtual bool OnlyOnTurn() const { return true; }
    // Why it cannot be used now; none when it can.
    virtual std::optional<std::string> ReasonCantUse() const { return ActiveAbilityReasonCantUse(); }
    virtual std::string Verb() const { return "Use"; }
    // The start of a use's records: the user's effects react, then each target's, then the
    // user's own record with its action flag. Records that start so go out through SendUse.
    virtual std::vector<ChangeData> Changes(const std::vector<Entity*>& targets) const;
    virtual ChangeData CharacterChange() const;
    // The action cost, one of the constants above, or rounds for anything else.
    virtual int32_t ActionTime() const = 0;
    virtual const TargetOptions& TargetingOptions() const = 0;

    void ChooseTargets();
    void ExecuteNull() { TargetSelected(nullptr); }
    bool IsTurn() const;
    bool CanUse() const { return !ReasonCantUse(); }
    std::optional<std::string> ActiveAbilityReasonCantUse() const;
    std::vector<ChangeData> Changes(Entity& target) const { return Changes(std::vector<Entity*>{&target}); }
    // In initiative sets the flag of the action cost on the user's record.
    void UseAction(ChangeData& characterChange) const;

protected:
    // Sends the records of the use as one log; the chat shows once the log was taken. True when
    // it was taken.
    static bool Send(std::vector<ChangeData> changes);
    // Send for a use whose records Changes started: once taken, the ability is also the user's
    // most recent. True when it was taken.
    bool SendUse(std::vector<ChangeData> changes) const;
};

// A feature that only holds: its record says what it does.
class BasicPassiveAbility : public Ability {
public:
    BasicPassiveAbility(Character* owner, const AbilityData& record, const ClassLevel* level = nullptr)
        : Ability(owner, level)
        , data{&record} {}

    std::string Name() const override { return data->name; }
    std::optional<std::string> ShortDescription() const override { return data->shortDescription; }
    std::optional<std::string> LongDescription() const override { return data->description; }
    std::string TypeString() const override { return "Passive"; }
    int32_t SortOrder() const override { return 99; }
    bool Shown() const override { return data->shown; }

    // Compared by address: the feature's identity.
    const AbilityData* data;
};

// A feature used as an action of its own: its record gives its cost, aim and harm.
class CustomActiveAbility : public ActiveAbility {
public:
    CustomActiveAbility(Character* owner, const ActiveAbilityData& record, const ClassLevel* level = nullptr)
        : ActiveAbility(owner, level)
        , data{&record} {}

    std::string Name() const override { return data->name; }
    std::optional<std::string> ShortDescription() const override { return data->shortDescription; }
    std::optional<std::string> LongDescription() const override { return data->description; }
    int32_t ActionTime() const override { return data->actionTime; }
    const TargetOptions& TargetingOptions() const override { return data->targetOptions; }
    bool Harmful() const override { return data->harmful; }

    // Compared by address: the feature's identity.
    const ActiveAbilityData* data;
};

// An active ability that first asks which of several things to do.
class ChoiceActiveAbility : public CustomActiveAbility {
public:
    using CustomActiveAbility::CustomActiveAbility;

    // Shows the choice dialog; a tap beside it ends the use.
    void Plan() override;
    // Runs once a valid choice is made.
    virtual void Plan2() { TargetSelected(nullptr); }
    // The dialog's answer: an index out of range is reported and ends the use.
    void ChoiceMade(int32_t index);

    std::string choiceMessage = "Which do you want to do?";
    int32_t choice = 0;
    std::vector<std::string> choices;
};

// A feature that gives advantage on saves against the conditions its record lists.
class ConditionAdvantageAbility : public BasicPassiveAbility {
public:
    class Data final : public AbilityData {
    public:
        Data(std::string recordName, std::vector<Condition> against, std::string rulesText = {})
            : AbilityData(std::move(recordName), std::move(rulesText))
            , conditions{std::move(against)} {}

        std::shared_ptr<Ability> GetAbility(Character& character,
                                            const ClassLevel* classLevel) const override;

        std::vector<Condition> conditions;
    };

    ConditionAdvantageAbility(Character* owner, const Data& record, const ClassLevel* level = nullptr)
        : BasicPassiveAbility(owner, record, level) {}

    // Its record lists the condition.
    bool AdvantageOnCondition(Condition condition) const;
};

} // namespace talemoot
