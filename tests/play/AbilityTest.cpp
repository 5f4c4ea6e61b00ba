/*
 * Checks how a character's abilities are ordered, refused, aimed and turned into the change
 * records sent to the log. Plan starts a use and may ask a question or open the targeting tool,
 * and TargetSelected completes it. Small ability classes note their uses, while the built-in
 * actions are judged by the records they send. Several tests call TargetSelected directly and so
 * skip the planning step. The creature's flags and conditions are set by hand, since the tests do
 * not feed sent records back into it.
 */
#include "play/Ability.h"

#include "features/CantripsData.h"
#include "play/ActionEffects.h"
#include "play/BasicActions.h"
#include "play/TargetSelector.h"
#include "support/LogScene.h"
#include "support/TestCreature.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
using testing::TestCreature;

// An active ability whose cost, order and refusal are fields; a use notes itself.
class Plain final : public ActiveAbility {
public:
    // The defaults give an ordinary ability: one action, with sort order 25. A test passes just
    // the values it is about.
    Plain(Character* owner, std::string shown, int32_t order = 25, int32_t time = action)
        : ActiveAbility(owner)
        , name{std::move(shown)}
        , sortOrder{order}
        , actionTime{time} {}

    std::string Name() const override { return name; }
    int32_t SortOrder() const override { return sortOrder; }
    int32_t ActionTime() const override { return actionTime; }
    const TargetOptions& TargetingOptions() const override { return TargetOptions::Self(); }
    // The switch comes before the default reasons, so a test can make the ability unusable without
    // touching the creature; with it off, the rules for initiative, cost and conditions apply.
    std::optional<std::string> ReasonCantUse() const override {
        return refused ? std::optional<std::string>("Refused") : ActiveAbilityReasonCantUse();
    }
    void TargetSelected(const TargetSelection*) override { ++uses; }

    std::string name;
    int32_t sortOrder;
    int32_t actionTime;
    bool refused = false;
    int uses = 0;
};

class Picking final : public ChoiceActiveAbility {
public:
    using ChoiceActiveAbility::ChoiceActiveAbility;
    // Notes the choice as it stands when the use completes, so an abandoned dialog leaves the list
    // empty.
    void TargetSelected(const TargetSelection*) override { picked.push_back(choice); }
    std::vector<int32_t> picked;
};

// A feature used as an action, made by its record; a use notes itself.
class Feature final : public CustomActiveAbility {
public:
    using CustomActiveAbility::CustomActiveAbility;
    void TargetSelected(const TargetSelection*) override { ++uses; }
    int uses = 0;
};

class FeatureData final : public ActiveAbilityData {
public:
    using ActiveAbilityData::ActiveAbilityData;
    // The record is the factory for its ability: holding the record as a feature is enough for the
    // creature to offer a Feature, which is built with a reference to this record.
    std::shared_ptr<Ability> GetAbility(Character& character, const ClassLevel* classLevel) const override {
        return std::make_shared<Feature>(&character, *this, classLevel);
    }
};

// "type key" of each record: the key that says what it does.
Strings Kinds(const std::vector<ChangeData>& changes) {
    Strings kinds;
    for (const ChangeData& change : changes) {
        std::string kind = change.Get("type").value_or("");
        for (const char* key :
             {"add_effect", "remove_conditions", "add_conditions", "message", "animation"}) {
            // Each key that is present is appended, so a modify record carrying add_effect reads
            // "modify add_effect", and one with none of these keys stays plain "modify".
            if (change.Get(key)) {
                kind += std::string(" ") + key;
            }
        }
        kinds.push_back(kind);
    }
    return kinds;
}

class AbilityTest : public ::testing::Test {
protected:
    // The scene is connected before any test acts, because the tests look at what gets sent.
    AbilityTest() {
        scene.Connect();
        creature.mapId = "0";
    }
    // Makes the creature the sole entry in the order and the current one, so it is always its own
    // turn. Costs matter from here on, since outside initiative they are not charged.
    void StartInitiative() {
        scene.open.game->current_initiative = creature.id;
        scene.open.game->initiatives = {Initiative{10, 10, creature.id}};
    }
    // Enters the condition in both sets, the known one and the pending one, as the two can differ:
    // sending records changes the pending set before the log confirms it.
    void Condition(talemoot::Condition condition) {
        creature.conditions.Insert(condition);
        creature.newConditions.Insert(condition);
    }
    // The records of the log the use sent, none when it sent nothing.
    std::optional<std::vector<ChangeData>> Sent() { return scene.TakeSent(); }

    testing::LogScene scene;
    // A reference to a creature made in the scene, so the scene has to be declared first.
    TestCreature& creature = scene.Make<TestCreature>("c-1", "Hero");
};

TEST_F(AbilityTest, TheListGoesByUsabilityThenSortOrderThenName) {
    AbilityData feature("Keen Senses");
    std::vector<std::shared_ptr<Ability>> list{std::make_shared<BasicPassiveAbility>(&creature, feature),
                                               std::make_shared<Plain>(&creature, "beta"),
                                               std::make_shared<Plain>(&creature, "Alpha"),
                                               std::make_shared<Plain>(&creature, "Early", 3),
                                               std::make_shared<Plain>(&creature, "Blocked", 3),
                                               std::make_shared<Plain>(&creature, "Late", 40)};
    // Entry 4 is "Blocked". It has the same sort order as "Early" and would come before it by
    // name, so its place near the end is due to the refusal alone.
    static_cast<Plain&>(*list[4]).refused = true;
    std::ranges::sort(list, [](const auto& a, const auto& b) { return a->CompareTo(b.get()) < 0; });
    Strings names;
    for (const auto& ability : list) {
        names.push_back(ability->Name());
    }
    // Usable ones come first, by order 3, 25, 25, 40, with the tie at 25 settled by name. The
    // refused active ability follows, and the passive one is last.
    EXPECT_EQ(names, (Strings{"Early", "Alpha", "beta", "Late", "Blocked", "Keen Senses"}));
    // Any ability goes before a null one.
    EXPECT_EQ(list.front()->CompareTo(nullptr), -1);
}

TEST_F(AbilityTest, TheDefaultReasonsFollowInitiativeAndTheActionCost) {
    Plain react(&creature, "Parry", 25, ActiveAbility::reaction);
    // A cost of 10 stands for an ability that takes longer than one round, which is refused once
    // initiative runs.
    Plain slow(&creature, "Ritual", 25, 10);
    Plain act(&creature, "Shove");
    // Outside initiative every cost is usable and no flag is written.
    EXPECT_TRUE(react.CanUse());
    EXPECT_TRUE(slow.CanUse());
    // Just the entity and the record type: no flag for a spent action is written outside
    // initiative.
    EXPECT_EQ(act.CharacterChange().ToString(), "{entity_id:c-1, type:modify}");

    StartInitiative();
    EXPECT_TRUE(react.CanUse());
    EXPECT_EQ(react.CharacterChange().Get("reaction_used"), "True");
    creature.reactionUsed = true;
    EXPECT_EQ(react.ReasonCantUse(), "Reaction used");
    EXPECT_EQ(slow.ReasonCantUse(), "Can't use multi round abilities in combat");
    EXPECT_EQ(act.CharacterChange().Get("action_used"), "True");
    // Stays set for the rest of the test, so the stunned check below also shows that "Stunned" is
    // reported ahead of "Action already used".
    creature.actionUsed = true;
    EXPECT_EQ(act.ReasonCantUse(), "Action already used");
    EXPECT_TRUE(act.IsTurn());

    // Stunned: refused everything with the default reasons, but Indicate.
    Condition(Condition::stunned);
    for (const auto& ability : creature.BaseAbilities()) {
        const auto* active = dynamic_cast<const ActiveAbility*>(ability.get());
        // Indicate must stay usable while stunned, as it takes no action in the game. Drop Prone
        // is passed over here and has a test of its own.
        if (ability->Name() == "Indicate") {
            EXPECT_TRUE(active->CanUse());
        } else if (ability->Name() != "Drop Prone") {
            EXPECT_EQ(active->ReasonCantUse(), "Stunned") << ability->Name();
        }
    }
}

TEST_F(AbilityTest, StandingInInitiativeTakesADashWhenTooFewMovesAreLeft) {
    Stand stand(&creature);
    EXPECT_EQ(stand.ReasonCantUse(), "Not prone");
    Condition(Condition::prone);
    StartInitiative();
    creature.baseSpeed = 6;
    // Speed 6 with 4 used leaves 2, one short of the 3 that standing needs. The action is still
    // free, so a dash can cover the gap and the ability stays usable.
    creature.movesUsed = 4;
    ASSERT_EQ(creature.MovesLeft(), 2);
    EXPECT_EQ(stand.MoveNeeded(), 3);
    EXPECT_TRUE(stand.CanUse());

    stand.Plan();
    EXPECT_EQ(scene.dialog.Message(),
              "You don't have enough movement left to stand unless you use dash. Do you "
              "wish to use dash to stand (this will take your action)?");
    // Button 0 accepts the dash. The records are sent after this answer, not by Plan itself.
    scene.dialog.Press(0);
    const auto sent = Sent();
    ASSERT_TRUE(sent);
    EXPECT_EQ(Kinds(*sent), (Strings{"modify", "chat message", "modify remove_conditions"}));
    // The 4 moves used plus 3 for standing give 7. The dash adds 6 moves and spends the action,
    // all in one record, so the total of 7 never stands without the moves that pay for it.
    EXPECT_EQ((*sent)[0].ToString(),
              "{entity_id:c-1, type:modify, moves_used:7, action_used:True, additional_moves:6}");
    EXPECT_EQ((*sent)[1].Get("message"), "stood.");

    // The records took prone from the pending conditions; it comes back with the log.
    Condition(Condition::prone);
    // The same shortage as before, but with the action spent no dash is possible, so the refusal
    // now names the moves.
    creature.actionUsed = true;
    EXPECT_EQ(stand.ReasonCantUse(), "Not enough moves left");
    auto laughing = std::make_unique<FitsOfLaughter>();
    laughing->id = "100000001";
    scene.open.effects.AddEffect(creature, std::move(laughing));
    // Nothing was changed back, so moves are still short and the action is spent; the effect's
    // reason is reported ahead of both.
    EXPECT_EQ(stand.ReasonCantUse(), "Overcome with fits of laughter");
}

TEST_F(AbilityTest, DroppingProneIsRefusedToTheImmuneAndTheRestrained) {
    DropProne drop(&creature);
    ASSERT_TRUE(scene.maps.VisibleMapIsCurrent());
    EXPECT_TRUE(drop.CanUse());
    creature.immunities = {Condition::prone};
    EXPECT_EQ(drop.ReasonCantUse(), "Character cannot become prone");
    // The immunity is still in place, which shows that being restrained is reported first.
    Condition(Condition::restrained);
    EXPECT_EQ(drop.ReasonCantUse(), "Restrained");
    creature.immunities = {};
    // Both sets have to be emptied, as the helper filled both and a leftover in either could still
    // count as restrained.
    creature.conditions = {};
    creature.newConditions = {};
    // Falling prone needs no target, so a null selection is enough.
    drop.TargetSelected(nullptr);
    const auto sent = Sent();
    ASSERT_TRUE(sent);
    EXPECT_EQ(Kinds(*sent), (Strings{"chat message", "modify add_conditions"}));
    EXPECT_EQ((*sent)[0].Get("message"), "fell prone.");
}

TEST_F(AbilityTest, IndicateNeedsAPointAndDodgeAddsItsEffect) {
    Indicate indicate(&creature);
    Condition(Condition::stunned);
    EXPECT_TRUE(indicate.CanUse());
    // Has no position, which is not the same as a point at zero. The use must end in a notice and
    // send nothing.
    TargetSelection none;
    indicate.TargetSelected(&none);
    EXPECT_EQ(scene.dialog.Message(), "No point selected");
    EXPECT_FALSE(Sent());
    // Answers the notice so that it is not left open for the second attempt.
    scene.dialog.Press(0);

    TargetSelection point;
    point.position = engine::Vector2{2.5f, 3.5f};
    // The fractions are dropped: 2.5 and 3.5 name the cell 2, 3.
    EXPECT_EQ(point.PositionInt(), (engine::Vector2Int{2, 3}));
    indicate.TargetSelected(&point);
    auto sent = Sent();
    ASSERT_TRUE(sent);
    EXPECT_EQ(Kinds(*sent), (Strings{"modify", "chat message", "animation"}));
    EXPECT_EQ((*sent)[1].Get("message"), "indicates a point.");

    Dodge dodge(&creature);
    // The creature is still stunned here. Calling TargetSelected directly completes the use
    // without asking for a reason to refuse, so the test sees the records alone.
    dodge.TargetSelected(nullptr);
    sent = Sent();
    ASSERT_TRUE(sent);
    EXPECT_EQ(Kinds(*sent), (Strings{"modify", "chat message", "modify add_effect"}));
    EXPECT_EQ((*sent)[1].Get("message"), "dodged.");
    // The effect is rebuilt from the record's data, so this checks what a reader of the log gets,
    // not an object kept by the ability. It lasts 1, both remaining and in total.
    const auto dodging = (*sent)[2].GetEffect("add_effect");
    EXPECT_TRUE(dynamic_cast<Dodging*>(dodging.get()));
    EXPECT_EQ(dodging->durationRemaining, 1);
    EXPECT_EQ(dodging->totalDuration, 1);

    Disengage disengage(&creature);
    disengage.TargetSelected(nullptr);
    sent = Sent();
    ASSERT_TRUE(sent);
    EXPECT_EQ(Kinds(*sent), (Strings{"modify", "chat message", "modify add_effect"}));
    EXPECT_EQ((*sent)[1].Get("message"), "disengaged.");
    EXPECT_EQ((*sent)[2].GetEffect("add_effect")->EffectName(), "DisengageEffect");
}

TEST_F(AbilityTest, AChoiceDialogClosedBesideItEndsTheUse) {
    const ActiveAbilityData record("Trick");
    auto picking = std::make_shared<Picking>(&creature, record);
    picking->choices = {"Left", "Right"};
    picking->Plan();
    EXPECT_EQ(scene.dialog.Message(), "Which do you want to do?");
    EXPECT_EQ(scene.dialog.Buttons(), (Strings{"Left", "Right"}));
    // Closing the dialog beside its buttons picks neither entry, so the choice lies outside the
    // list. It must be reported and dropped before it can be used as an index or reach
    // TargetSelected.
    scene.dialog.CancelOnBackground();
    EXPECT_TRUE(picking->picked.empty());
    EXPECT_TRUE(scene.Reported("Choice out of range"));
    EXPECT_FALSE(Sent());

    picking->Plan();
    // The button's position is the choice: 1 stands for "Right".
    scene.dialog.Press(1);
    EXPECT_EQ(picking->picked, std::vector<int32_t>{1});
}

TEST_F(AbilityTest, AnActiveFeatureTakesItsCostAimAndHarmFromItsRecord) {
    // Leaves cost, aim and harm at the record's defaults, while the second record sets each of
    // them to something else.
    const FeatureData plain("Second Wind", "Regain hit points.");
    const FeatureData bonus("Cunning Action", {}, ActiveAbility::bonusAction, TargetOptions::Melee(), false);
    // The creature keeps addresses, not copies, so the records must outlive every use of the
    // abilities made from them.
    creature.features = {&plain, &bonus};
    // Finds the ability by its record's name and casts it to the test class, giving null if it is
    // missing or of another type; the assertion below catches both.
    const auto used = [&](const FeatureData& record) {
        const auto found =
            creature.GetAbility([&](const Ability& ability) { return ability.Name() == record.name; });
        return std::dynamic_pointer_cast<Feature>(found);
    };
    const std::shared_ptr<Feature> secondWind = used(plain);
    const std::shared_ptr<Feature> cunning = used(bonus);
    ASSERT_TRUE(secondWind && cunning);
    EXPECT_TRUE(creature.HasAbility(bonus));

    // A new record is an action aimed at its user, harmful and listed.
    EXPECT_EQ(secondWind->ActionTime(), ActiveAbility::action);
    EXPECT_EQ(secondWind->TargetingOptions().numTargets, 0);
    EXPECT_FALSE(secondWind->TargetingOptions().chooseLocation);
    EXPECT_TRUE(secondWind->Harmful());
    EXPECT_TRUE(secondWind->Shown());
    EXPECT_EQ(secondWind->LongDescription(), "Regain hit points.");
    EXPECT_FALSE(cunning->Harmful());

    // The record's aim is what the targeting tool is opened with.
    cunning->Plan();
    TargetSelector& selector = scene.open.targeting;
    EXPECT_TRUE(TargetSelector::Enabled());
    EXPECT_EQ(selector.Ability(), cunning.get());
    EXPECT_EQ(selector.TargetingName(), "Cunning Action");
    EXPECT_EQ(selector.Options().range, 1);
    EXPECT_EQ(selector.Options().numTargets, 1);
    // No question comes up, unlike with a harmful ability aimed at its user, so one call completes
    // the use and closes the tool.
    selector.Use();
    EXPECT_EQ(cunning->uses, 1);
    EXPECT_FALSE(TargetSelector::Enabled());

    // In initiative the record's cost decides the flag and the refusal.
    StartInitiative();
    const ChangeData change = cunning->CharacterChange();
    EXPECT_EQ(change.Get("bonus_used"), "True");
    // The bonus action is charged on its own flag; writing both would also cost the creature its
    // main action.
    EXPECT_FALSE(change.Get("action_used"));
    // Spending the action blocks the feature that costs one and leaves the bonus feature usable,
    // so the two flags are judged apart.
    creature.actionUsed = true;
    EXPECT_TRUE(cunning->CanUse());
    EXPECT_EQ(secondWind->ReasonCantUse(), "Action already used");
    creature.bonusUsed = true;
    EXPECT_EQ(cunning->ReasonCantUse(), "Bonus action already used");
}

TEST_F(AbilityTest, AFeatureWhoseRecordIsNotShownIsHeldButLeftOutOfTheList) {
    // The last argument false marks the record as not shown.
    const AbilityData hidden("Secret Lore", "Known, not listed.", false);
    const AbilityData listed("Keen Senses");
    const CantripsData cantrips(2);
    creature.features = {&hidden, &listed, &cantrips};
    Strings shown;
    for (const auto& ability : creature.Abilities()) {
        // The list from Abilities still contains the hidden ones, so whoever displays it has to
        // ask each ability whether it is shown.
        if (ability->Shown()) {
            shown.push_back(ability->Name());
        }
    }
    EXPECT_NE(std::ranges::find(shown, "Keen Senses"), shown.end());
    EXPECT_EQ(std::ranges::find(shown, "Secret Lore"), shown.end());
    EXPECT_EQ(std::ranges::find(shown, "Cantrips"), shown.end());
    // A built-in action is there as well, so setting the features adds to the basic actions and
    // does not replace them.
    EXPECT_NE(std::ranges::find(shown, "Dodge"), shown.end());
    // Left out of the list, the feature still counts as held.
    EXPECT_TRUE(creature.HasAbility(hidden));
    EXPECT_TRUE(creature.HasAbility(cantrips));
}

TEST_F(AbilityTest, AnAimedAbilityIsKeptUntilTheSelectionCompletesIt) {
    // No record and no harm setting is given, so this also shows that an active ability counts as
    // harmful by default.
    auto aimed = std::make_shared<Plain>(&creature, "Shove");
    aimed->Plan();
    TargetSelector& selector = scene.open.targeting;
    EXPECT_TRUE(TargetSelector::Enabled());
    EXPECT_EQ(selector.Ability(), aimed.get());
    EXPECT_EQ(selector.TargetingName(), "Shove");
    EXPECT_EQ(selector.UseText(), "Use");
    // Aimed at its user, a harmful ability asks first.
    selector.Use();
    EXPECT_EQ(scene.dialog.History().back(), "Target yourself with <i>Shove</i>?");
    scene.dialog.Press(0);
    // The use is counted after the question is answered, not when the selector is told to use it.
    EXPECT_EQ(aimed->uses, 1);
    EXPECT_FALSE(TargetSelector::Enabled());
    // Closed, the tool hands nothing more out.
    selector.Use();
    EXPECT_EQ(aimed->uses, 1);
}

} // namespace
} // namespace talemoot
