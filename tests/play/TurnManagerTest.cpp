/*
 * Checks how turns pass in combat: entering and leaving the order, ending, skipping and jumping
 * turns, and what each step records. The static change builders append records to a vector that a
 * test compares as text lines, while the turn actions put a log on its way that takes effect in
 * the game when Returned applies it. The order has a committed copy and a pending copy,
 * initiatives and newInitiatives, and builders read and update the pending one so that later
 * records in the same log build on earlier ones. Dice are queued beforehand, so rolls and the
 * resulting order are exact.
 */
#include "play/TurnManager.h"

#include "features/FighterAbilities.h"
#include "features/RogueAbilities.h"
#include "play/DamageResult.h"
#include "play/Effect.h"
#include "rules/Monster.h"
#include "rules/PlayerCharacter.h"
#include "screens/common/FlashView.h"
#include "support/LogScene.h"
#include "support/OpenGame.h"
#include "support/Records.h"
#include "support/ScriptedRandom.h"
#include "support/TestEnvironment.h"
#include "sync/ScreenPort.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

class TurnManagerTest : public ::testing::Test {
protected:
    testing::TestEnvironment env;
    testing::OpenGame open{env.scene};
};

// The lookup has three outcomes: a creature on the board is returned, an id that is unset or
// matches nothing gives null in silence, and an id that belongs to something other than a
// character gives null with one report.
TEST_F(TurnManagerTest, TheCurrentCombatantIsACreatureOnTheBoard) {
    Character& orc = open.Place("100000001", std::nullopt);
    Entity& door = env.scene.Create<Entity>("Door");
    door.id = "100000009";
    // The door has to be registered under its id; otherwise the last lookup would take the quiet
    // path of an unknown id and report nothing.
    open.models.Register(door);

    EXPECT_EQ(open.turns.CurrentInitiative(), nullptr);
    open.game->current_initiative = orc.id;
    EXPECT_EQ(open.turns.CurrentInitiative(), &orc);
    open.game->current_initiative = "100000005";
    EXPECT_EQ(open.turns.CurrentInitiative(), nullptr);
    // Checked before the door is tried, so the report further down can come from the door alone.
    EXPECT_TRUE(env.Reports().empty());

    open.game->current_initiative = door.id;
    EXPECT_EQ(open.turns.CurrentInitiative(), nullptr);
    EXPECT_EQ(env.Reports(),
              std::vector<std::string>{"current initiative is not a character: Door. This may be "
                                       "related to using an outdated version of the app."});
    EXPECT_TRUE(env.crashReporter.Messages().empty());
}

// Whose turn it is depends on the device's point of view. The GM acts for the unowned orc until
// the view switches to Ann, whose own rogue then counts as hers. Bob gets the rogue's turn only
// once the rogue is his active entity.
TEST_F(TurnManagerTest, ItIsMyTurnWhenThisDeviceActsForTheCombatant) {
    Character& orc = open.Place("100000001", std::nullopt);
    Character& rogue = open.Place("100000002", open.ann);
    open.game->current_initiative = orc.id;
    EXPECT_TRUE(open.turns.MyTurn());
    open.play.viewPlayer = open.ann;
    EXPECT_FALSE(open.turns.MyTurn());

    open.game->current_initiative = rogue.id;
    EXPECT_TRUE(open.turns.MyTurn());
    open.SignInAs(open.bob);
    EXPECT_FALSE(open.turns.MyTurn());
    open.play.SetActiveEntity(&rogue);
    EXPECT_TRUE(open.turns.MyTurn());
}

// One call takes out both of the orc's entries, the ordinary one and the Thief's Reflexes one, and
// writes the remaining order as a single game record.
TEST_F(TurnManagerTest, LeavingTheInitiativeOrderTakesEveryEntryOfTheEntity) {
    Character& orc = open.Place("100000001", std::nullopt);
    std::vector<ChangeData> changes;
    EXPECT_FALSE(TurnManager::InInitiative());
    TurnManager::RemoveFromInitiativeChange(orc, changes);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(env.Reports(), std::vector<std::string>{"Not in initative"});

    // The text "none" means the same as no current combatant, while an id counts as being in
    // initiative even though no creature with that id was placed here.
    open.game->current_initiative = "none";
    EXPECT_FALSE(TurnManager::InInitiative());
    open.game->current_initiative = "100000002";
    EXPECT_TRUE(TurnManager::InInitiative());
    // An entry holds the die, the total, the entity id and the Thief's Reflexes flag, and is
    // written in that sequence: {11, 12, "100000002"} becomes 11,12,100000002,False.
    open.game->newInitiatives = {Initiative{15, 17, orc.id}, Initiative{11, 12, "100000002"},
                                 Initiative{15, 17, orc.id, true}};
    TurnManager::RemoveFromInitiativeChange(orc, changes);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Get("type"), "game");
    EXPECT_EQ(changes[0].Get("initiatives"), "11,12,100000002,False");
    // The pending order shrinks as soon as the record is built, without waiting for a log to come
    // back.
    EXPECT_EQ(open.game->newInitiatives, (std::vector<Initiative>{Initiative{11, 12, "100000002"}}));

    // With no open game the static query still has to answer, and the answer is false.
    open.play.currentGame.reset();
    EXPECT_FALSE(TurnManager::InInitiative());
}

using testing::PendingRecordLines;
using testing::RecordLines;
using testing::TestCreature;
using Strings = std::vector<std::string>;

// Tells of its bearer's turns: a line at each start and, at each end, a line or the damage of an
// acid residue.
class TurnNotes final : public Effect {
public:
    // With a burn of 0 the effect only leaves a line at the end of a turn; any other value is
    // dealt as acid damage to the bearer at that moment.
    explicit TurnNotes(int32_t burn = 0)
        : damage(burn) {
        // The counter is shared by all instances, so each effect gets an id of its own, even
        // across tests.
        static int32_t made = 0;
        id = "9000000" + std::to_string(++made);
    }
    void OnTurnStart(std::vector<ChangeData>& changes) override {
        changes.push_back(entity->MessageChange("smoulders"));
    }
    void OnTurnEnd(std::vector<ChangeData>& changes) override {
        if (damage == 0) {
            changes.push_back(entity->MessageChange("still smoulders"));
            return;
        }
        DamageResult(*entity, Damage(0, 6, damage, DamageType::Acid), "Acid Arrow").AddChanges(changes);
    }
    int32_t damage;
};

// The record that clears a creature's used actions when its turn starts. It shows up for skipped
// creatures as well, and for a Monster it is followed by multiattacks_used=none.
const std::string flags = "modify moves_used=0 additional_moves=0 action_used=False item_action_used=False "
                          "bonus_used=False reaction_used=False";

// The GM's device in a game with a log: what a turn action sends is the log on its way, and
// Returned applies it as it comes back.
class TurnsTest : public ::testing::Test {
protected:
    TurnsTest() { scene.Connect(); }

    // Both hp and newHp are set because the committed and the pending value are read separately. A
    // test that changes just one of them is choosing which of the two the code under test sees.
    template <typename T = TestCreature> T& Creature(const std::string& id, const std::string& name) {
        T& creature = scene.Make<T>(id, name);
        creature.SetName(name);
        creature.friendly = true;
        creature.hp = creature.newHp = creature.hpMax = 10;
        return creature;
    }
    // The committed order, with the turn at the entry of that position.
    void InOrder(std::vector<Initiative> order, std::size_t current = 0) {
        game.initiatives = order;
        game.newInitiatives = order;
        game.current_initiative = order[current].entity_id;
        // An entity can hold two entries with the same id, so the full entry is stored too; it
        // tells an ordinary turn from a Thief's Reflexes turn.
        game.initiative = order[current];
    }
    // Reads the waiting log without applying or removing it, so it can be called repeatedly before
    // Returned.
    Strings Sent() const { return PendingRecordLines(scene.logs); }
    // Applies the log on its way as it comes back; its records.
    std::vector<ChangeData> Returned() {
        // An ASSERT macro cannot be used in a function that returns a value, so the failure is
        // noted here and the early return avoids reading an empty log.
        EXPECT_TRUE(scene.logs.pendingLog);
        if (!scene.logs.pendingLog) {
            return {};
        }
        // The log is copied because the reset on the next line destroys the pending one, and its
        // records are still needed for the loop and the result.
        const Log log = *scene.logs.pendingLog;
        scene.logs.pendingLog.reset();
        for (const ChangeData& record : log.changes) {
            scene.logs.ProcessChangeSync(log, record);
        }
        return log.changes;
    }
    // Counts records that name a current combatant, including the "none" that closes initiative. A
    // correct advance yields exactly one.
    static std::size_t TurnRecords(const Strings& lines) {
        return static_cast<std::size_t>(std::ranges::count_if(
            lines, [](const std::string& line) { return line.starts_with("game current_initiative="); }));
    }
    // The condition goes into the committed and the pending set, so it holds whichever one is
    // consulted.
    void Stun(Character& creature, Condition condition = Condition::stunned) {
        creature.conditions.Insert(condition);
        creature.newConditions.Insert(condition);
    }

    testing::LogScene scene;
    testing::ScriptedRandom random;
    Game& game = *scene.open.game;
    TurnManager& turns = scene.open.turns;
};

// Refusals leave no log behind: an empty selection and a selection of creatures at 0 hp are
// answered in a dialog, a world map by a flash message.
TEST_F(TurnsTest, EnteringIsRefusedWithoutCreaturesThatCanTakeTurnsAndOnAWorldMap) {
    FlashView& flash = scene.env.scene.Create<FlashView>();
    scene.Frames(1);
    TestCreature& orc = Creature("100000001", "Orc");
    orc.hp = 0;
    turns.EnterInitiative({});
    turns.EnterInitiative({&orc});
    EXPECT_EQ(
        scene.dialog.History(),
        (Strings{"No creatures selected.", "Cannot enter initiative, there are no characters who can take "
                                           "turns."}));
    // The orc is made fit again so that the next refusal can only be due to the map.
    orc.hp = 10;
    ASSERT_TRUE(scene.maps.CurrentMap());
    scene.maps.CurrentMap()->world = true;
    turns.EnterInitiative({&orc});
    EXPECT_EQ(flash.Messages(), Strings{"Can't enter initative on world map."});
    EXPECT_FALSE(scene.logs.pendingLog);

    std::vector<ChangeData> changes;
    TurnManager::NextTurnChanges(changes);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(scene.env.Reports().back(), "Can't end turn if not in initiative");
}

// Follows a full round with three entries for two creatures, applying each log before the next
// action because every advance starts from the committed turn.
TEST_F(TurnsTest, EnteringRollsEveryCreatureAndAThiefsSecondTurnEndsItsEntry) {
    TestCreature& rogue = Creature("100000001", "Rogue");
    rogue.dexterity = 16;
    rogue.features = {&RogueAbilities::thiefsReflexes};
    TestCreature& orc = Creature("100000002", "Orc");
    // Dice are drawn in the sequence the creatures are passed in, not by rank: the orc gets 12 and
    // the rogue 15. Dexterity 16 adds 3, so the rogue's total is 18 and it goes first.
    random.QueueInts({12, 15});
    turns.EnterInitiative({&orc, &rogue});

    const std::vector<ChangeData> entering = Returned();
    ASSERT_EQ(entering.size(), 3u);
    Strings keys;
    for (const auto& prop : entering[0].GetProperties()) {
        keys.push_back(prop.key);
    }
    // The sequence of the properties is checked too, with the current combatant ahead of the list.
    EXPECT_EQ(keys, (Strings{"type", "current_initiative", "current_initiative_player_id", "initiatives"}));
    // The second rogue entry lies 10 below the first in both numbers: 15,18 gives 5,8. With totals
    // of 18, 12 and 8 the orc acts between the rogue's two turns.
    EXPECT_EQ(RecordLines(entering),
              (Strings{"game current_initiative=100000001 current_initiative_player_id=gm-1 "
                       "initiatives=15,18,100000001,False;12,12,100000002,False;5,8,100000001,True",
                       "chat entering initative.", flags}));
    EXPECT_EQ(entering[1].Get("subject"), "Gwen") << "the signed-in player tells of it";
    EXPECT_EQ(entering[1].Get("rolls"),
              "Rogue: 1d20+3: 15+3 = 18\nOrc: 1d20: 12 = 12\nRogue(Thief's Reflexes) : 8");
    // Only the creature that opens the combat has its actions cleared on entering.
    EXPECT_EQ(entering[2].Get("entity_id"), rogue.id);
    EXPECT_EQ(turns.CurrentInitiative(), &rogue);

    turns.EndTurn();
    Returned();
    EXPECT_EQ(turns.CurrentInitiative(), &orc);
    turns.EndTurn();
    // The suffix -1 on the id marks the Thief's Reflexes entry; the plain id would point to the
    // rogue's first entry.
    EXPECT_EQ(Sent().back(), "game current_initiative=100000001-1 current_initiative_player_id=gm-1");
    Returned();
    ASSERT_TRUE(game.initiative);
    EXPECT_TRUE(game.initiative->thievesReflexes);

    turns.EndTurn();
    // Ending the extra turn first drops its entry from the order, then the advance wraps round
    // from the end of the list to the rogue's ordinary entry.
    EXPECT_EQ(Sent(), (Strings{"game initiatives=15,18,100000001,False;12,12,100000002,False",
                               "chat finished their turn.", flags,
                               "game current_initiative=100000001 current_initiative_player_id=gm-1"}));
}

// The stunned ghoul between hero and ogre still has its turn started and ended, so its effect
// speaks twice, but the recorded turn goes straight to the ogre.
TEST_F(TurnsTest, AnAdvanceEndsTheTurnThenTriesEachCreatureInOrder) {
    PlayerCharacter& hero = Creature<PlayerCharacter>("100000001", "Hero");
    hero.extraAttacks = 1;
    TestCreature& ghoul = Creature("100000002", "Ghoul");
    Stun(ghoul);
    scene.open.effects.AddEffect(ghoul, std::make_unique<TurnNotes>());
    Monster& ogre = Creature<Monster>("100000003", "Ogre");
    InOrder({{10, 20, hero.id}, {10, 15, ghoul.id}, {10, 12, ogre.id}});

    turns.EndTurn();
    // The hero's leftover extra attack is cleared before the chat line, and the new current
    // combatant is written last, after every creature on the way has been dealt with.
    EXPECT_EQ(Sent(), (Strings{"modify extra_attacks=0", "chat finished their turn.", flags, "chat smoulders",
                               "chat skipping turn: stunned.", "chat still smoulders",
                               flags + " multiattacks_used=none",
                               "game current_initiative=100000003 current_initiative_player_id=gm-1"}));
    Returned();
    EXPECT_EQ(turns.CurrentInitiative(), &ogre);

    // Only the device on turn may end it; another may skip it once the game allows.
    scene.open.SignInAs(scene.open.ann);
    // Remembers how many reports exist already, so that only those from the two refused calls are
    // compared.
    const std::size_t reports = scene.env.Reports().size();
    turns.EndTurn();
    turns.SkipTurn();
    EXPECT_FALSE(scene.logs.pendingLog);
    const Strings reported = scene.env.Reports();
    EXPECT_EQ(Strings(reported.begin() + static_cast<std::ptrdiff_t>(reports), reported.end()),
              (Strings{"Can't end turn - not your turn", "Can't skip!"}));
    game.skipAfterMinutes = 1;
    ogre.actionUsed = true;
    turns.SkipTurn();
    const Strings skipped = Sent();
    ASSERT_FALSE(skipped.empty());
    EXPECT_EQ(skipped.front(), "chat skipped Ogre's turn.");
    // The ogre is last in the order, so skipping it wraps round to the hero.
    EXPECT_EQ(skipped.back(), "game current_initiative=100000001 current_initiative_player_id=gm-1");
}

// The orc's turn ends and the hero at 0 hp is next. The save is rolled before the hero's actions
// are cleared, and its result decides whether the hero is skipped or takes the turn.
TEST_F(TurnsTest, ADyingCharacterRollsItsDeathSaveAsItsTurnComesRound) {
    struct Case {
        const char* label;
        int32_t successes;
        int32_t pendingFailures;
        int32_t die;
        Strings records;
    };
    const std::string toOrc = "game current_initiative=100000001 current_initiative_player_id=gm-1";
    const std::string toHero = "game current_initiative=100000002 current_initiative_player_id=gm-1";
    // A 12 adds one success: from 2 it makes 3, which stabilises and resets both counts, and from
    // 1 it makes 2. A natural 1 adds two failures, so one pending failure becomes 3 and the hero
    // dies and leaves the order. A natural 20 brings the hero back at 1 hp and the turn is theirs.
    const std::vector<Case> cases{
        {"two successes and a 12",
         2,
         0,
         12,
         {"chat succeeded their death save and is now stable",
          "modify stable=True death_save_success=0 death_save_failure=0", flags,
          "chat skipping turn: unconscious.", flags, toOrc}},
        {"one success and a 12",
         1,
         0,
         12,
         {"chat succeeded their death save", "modify death_save_success=2", flags,
          "chat skipping turn: unconscious.", flags, toOrc}},
        {"a pending failure and a natural 1",
         0,
         1,
         1,
         {"game initiatives=10,20,100000001,False", "chat critically failed their death save and is now dead",
          "modify dead=True", flags, "chat skipping turn: Dead.", flags, toOrc}},
        {"a natural 20",
         0,
         2,
         20,
         {"modify remove_conditions=unconscious",
          "chat summoned a hidden reserve of strength and regained consciousness.", "modify hp=1", flags,
          toHero}},
    };
    TestCreature& orc = Creature("100000001", "Orc");
    for (const Case& c : cases) {
        // Every case makes a new hero under the same id, so counts and conditions from the case
        // before do not carry over.
        PlayerCharacter& hero = Creature<PlayerCharacter>("100000002", "Hero");
        hero.hp = hero.newHp = 0;
        Stun(hero, Condition::unconscious);
        hero.deathSaveSuccess = c.successes;
        hero.newDeathSaveFailure = c.pendingFailures;
        InOrder({{10, 20, orc.id}, {10, 15, hero.id}});
        random.QueueInts({c.die});
        std::vector<ChangeData> changes;
        TurnManager::NextTurnChanges(changes);
        Strings lines = RecordLines(changes);
        // Drops the line about the orc finishing its turn, which is the same in all cases.
        lines.erase(lines.begin());
        EXPECT_EQ(lines, c.records) << c.label;
    }
}

// The only friendly creature is unconscious, so ending the hostile ogre's turn closes initiative
// instead of handing the turn on.
TEST_F(TurnsTest, WhenNoFriendlyCreatureCanActTheNextAdvanceLeavesInitiative) {
    PlayerCharacter& hero = Creature<PlayerCharacter>("100000001", "Hero");
    hero.hp = hero.newHp = 0;
    Stun(hero, Condition::unconscious);
    Monster& ogre = Creature<Monster>("100000002", "Ogre");
    ogre.friendly = false;
    auto notes = std::make_unique<TurnNotes>();
    // A duration is needed for the third record: leaving also lets one round pass for running
    // effects, which updates the one on the ogre.
    notes->totalDuration = notes->durationRemaining = 3;
    scene.open.effects.AddEffect(ogre, std::move(notes));
    InOrder({{10, 20, ogre.id}, {10, 15, hero.id}});

    turns.EndTurn();
    const Strings sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], "game current_initiative=none");
    EXPECT_EQ(sent[1], "chat leaving initative (no conscious players remaining.).");
    EXPECT_TRUE(sent[2].starts_with("modify update_effect=")) << "one round passes: " << sent[2];
    Returned();
    EXPECT_FALSE(TurnManager::InInitiative());
    // Applying the log clears the stored entry as well as the id of the current combatant.
    EXPECT_FALSE(game.initiative);
}

// Removal and advance can each trigger the other, so both directions are tried: removing the
// creature on turn must advance, and a death during the advance must remove the creature without
// advancing a second time.
TEST_F(TurnsTest, RemovingTheCreatureOnTurnPassesTheTurnOnOnce) {
    TestCreature& orc = Creature("100000001", "Orc");
    TestCreature& rat = Creature("100000002", "Rat");
    InOrder({{10, 20, orc.id}, {10, 15, rat.id}});
    std::vector<ChangeData> changes;
    TurnManager::RemoveFromInitiativeChange(orc, changes);
    // The turn passes on first and the shortened order is written after it.
    EXPECT_EQ(RecordLines(changes),
              (Strings{"chat finished their turn.", flags,
                       "game current_initiative=100000002 current_initiative_player_id=gm-1",
                       "game initiatives=10,15,100000002,False"}));

    // Killed by its own residue as its turn ends: it leaves the order inside the one advance.
    game.newInitiatives = game.initiatives;
    // 30 damage against 10 hp kills the orc at the end of its own turn.
    scene.open.effects.AddEffect(orc, std::make_unique<TurnNotes>(30));
    changes.clear();
    TurnManager::NextTurnChanges(changes);
    Strings lines = RecordLines(changes);
    EXPECT_EQ(TurnRecords(lines), 1u);
    EXPECT_EQ(lines.back(), "game current_initiative=100000002 current_initiative_player_id=gm-1");
    EXPECT_NE(std::ranges::find(lines, "game initiatives=10,15,100000002,False"), lines.end());
    EXPECT_EQ(game.newInitiatives, (std::vector<Initiative>{{10, 15, rat.id}}));
}

// After the death no entry is left that could start a turn, so the one turn record is "none",
// followed by the chat line with the reason.
TEST_F(TurnsTest, ALoneCreatureKilledByItsResidueEndsInitiative) {
    TestCreature& orc = Creature("100000001", "Orc");
    scene.open.effects.AddEffect(orc, std::make_unique<TurnNotes>(30));
    InOrder({{10, 20, orc.id}});
    std::vector<ChangeData> changes;
    TurnManager::NextTurnChanges(changes);
    Strings lines = RecordLines(changes);
    EXPECT_EQ(TurnRecords(lines), 1u);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "game current_initiative=none");
    EXPECT_EQ(lines.back(), "chat leaving initative (No one could start a turn.).");
    EXPECT_NE(std::ranges::find(lines, "chat skipping turn: Dead."), lines.end());
}

// Entries that cannot take a turn are removed as the advance reaches them, one record each. The
// second list builds on the first: 100000002 is gone from both, and the dead rat only from the
// second.
TEST_F(TurnsTest, TheAdvanceDropsEntriesOfMissingAndDeadEntities) {
    TestCreature& orc = Creature("100000001", "Orc");
    TestCreature& rat = Creature("100000003", "Rat");
    rat.dead = true;
    TestCreature& bat = Creature("100000004", "Bat");
    InOrder({{10, 20, orc.id}, {10, 18, "100000002"}, {10, 16, rat.id}, {10, 15, bat.id}});
    std::vector<ChangeData> changes;
    TurnManager::NextTurnChanges(changes);
    EXPECT_EQ(RecordLines(changes),
              (Strings{"chat finished their turn.",
                       "game initiatives=10,20,100000001,False;10,16,100000003,False;10,15,100000004,False",
                       "game initiatives=10,20,100000001,False;10,15,100000004,False", flags,
                       "game current_initiative=100000004 current_initiative_player_id=gm-1"}));
    EXPECT_EQ(scene.env.Reports(),
              (Strings{"non character in initiative, removing: 100000002",
                       "dead character was not removed from initiative, removing now: Rat"}));
}

TEST_F(TurnsTest, AnAdvanceFromATurnNotInTheOrderTriesItFromTheFirstEntry) {
    TestCreature& orc = Creature("100000001", "Orc");
    TestCreature& rat = Creature("100000002", "Rat");
    InOrder({{10, 20, orc.id}, {10, 15, rat.id}});
    // An entry that differs from those in the order even though it names the orc. The whole entry
    // is compared, so no position is found and the search begins at the top, giving the orc the
    // turn again instead of the rat.
    game.initiative = Initiative{1, 1, orc.id};
    std::vector<ChangeData> changes;
    TurnManager::NextTurnChanges(changes);
    EXPECT_EQ(RecordLines(changes).back(),
              "game current_initiative=100000001 current_initiative_player_id=gm-1");
    EXPECT_EQ(scene.env.Reports(),
              Strings{"current_initiative not found in initiatives: 1,1,100000001,False"});
}

// Three changes go into one log before any is applied. Each list has to start from the result of
// the one before; working from the committed order would bring the removed rat back.
TEST_F(TurnsTest, RecordsOfTheOrderInOneLogBuildOnEachOther) {
    TestCreature& rogue = Creature("100000001", "Rogue");
    TestCreature& rat = Creature("100000002", "Rat");
    TestCreature& bat = Creature("100000003", "Bat");
    // Index 2 puts the rogue on its Thief's Reflexes entry, which is why ending its turn later
    // drops 5,8 and keeps 15,18.
    InOrder({{15, 18, rogue.id}, {10, 12, rat.id}, {5, 8, rogue.id, true}}, 2);
    std::vector<ChangeData> changes;
    TurnManager::RemoveFromInitiativeChange(rat, changes);
    // A die of 4 without a bonus gives a total of 4, which places the bat below the entry with 8.
    random.QueueInts({4});
    TurnManager::AddToInitiativeChange(bat, changes);
    TurnManager::EndTurnChanges(rogue, changes);
    EXPECT_EQ(
        RecordLines(changes),
        (Strings{"game initiatives=15,18,100000001,False;5,8,100000001,True",
                 "game initiatives=15,18,100000001,False;5,8,100000001,True;4,4,100000003,False",
                 "chat entered initiative.", "game initiatives=15,18,100000001,False;4,4,100000003,False"}));
    EXPECT_EQ(changes[2].Get("rolls"), "1d20: 4 = 4");
    EXPECT_EQ(game.current_initiative, rogue.id) << "adding keeps the turn";
}

// A jump is refused with a dialog and no records in three situations: outside initiative, onto the
// creature already on turn, and onto one that has no entry.
TEST_F(TurnsTest, AJumpEndsTheTurnAndStartsTheChosenOne) {
    TestCreature& orc = Creature("100000001", "Orc");
    Monster& ogre = Creature<Monster>("100000002", "Ogre");
    // The lower-case name shows that the dialog capitalises it.
    TestCreature& rat = Creature("100000003", "rat");
    std::vector<ChangeData> changes;
    TurnManager::MakeCurrentInitiativeChanges(ogre, changes);
    InOrder({{10, 20, orc.id}, {10, 15, ogre.id}}, 1);
    TurnManager::MakeCurrentInitiativeChanges(ogre, changes);
    TurnManager::MakeCurrentInitiativeChanges(rat, changes);
    EXPECT_EQ(scene.dialog.History(), (Strings{"Not in initiative.", "Ogre already has initiative.",
                                               "Rat not found in initiative."}));
    EXPECT_TRUE(changes.empty());

    scene.open.effects.AddEffect(ogre, std::make_unique<TurnNotes>());
    TurnManager::MakeCurrentInitiativeChanges(orc, changes);
    // The ogre's effect still gets its end of turn before the orc's turn starts, but no line says
    // the ogre finished; the closing chat line tells of the jump instead.
    EXPECT_EQ(RecordLines(changes),
              (Strings{"chat still smoulders", flags,
                       "game current_initiative=100000001 current_initiative_player_id=gm-1",
                       "chat jumped to Orc's turn."}));
}

TEST_F(TurnsTest, ASurvivorHealsAtTheStartOfItsTurnWhileBadlyHurt) {
    TestCreature& fighter = Creature("100000001", "Fighter");
    fighter.features = {&FighterAbilities::survivor};
    fighter.constitution = 14;
    // Only the pending value is lowered, and the healing follows it: 4 is below half of 10, so 6
    // hp are regained and the result is the maximum of 10.
    fighter.newHp = 4;
    std::vector<ChangeData> changes;
    TurnManager::NewTurnChanges(&fighter, changes);
    EXPECT_EQ(RecordLines(changes), (Strings{"chat regained 6 hp from Survivor.", "modify hp=10", flags}));
    changes.clear();
    // 6 is over half of 10, so the start of the turn only clears the actions.
    fighter.newHp = 6;
    TurnManager::NewTurnChanges(&fighter, changes);
    EXPECT_EQ(RecordLines(changes), Strings{flags}) << "above half";
    TurnManager::NewTurnChanges(nullptr, changes);
    EXPECT_EQ(scene.env.Reports(), Strings{"PlayManager.NewTurnChanges: character was null"});
}

// Runs every action twice, once with the way free and once with a log already on its way. The
// returned value, the chat tab and the pending log must all agree on whether the action was taken.
TEST_F(TurnsTest, EachTurnActionSaysWhetherItsLogWasTakenAndOnlyThenShowsTheChat) {
    TestCreature& orc = Creature("100000001", "Orc");
    TestCreature& ogre = Creature("100000002", "Ogre");
    struct Case {
        const char* label;
        std::function<bool()> act;
    };
    const std::vector<Case> cases{
        {"enter",
         [&] {
             random.QueueInts({12, 15});
             return turns.EnterInitiative({&orc, &ogre});
         }},
        {"end",
         [&] {
             return turns.EndTurn();
         }},
        {"skip",
         [&] {
             // Ann's turn, which the GM may skip.
             orc.player = scene.open.ann;
             const bool taken = turns.SkipTurn();
             // The orc goes back to having no player, so the later cases start with the GM acting
             // for it again.
             orc.player.reset();
             return taken;
         }},
        {"leave",
         [&] {
             return turns.LeaveInitiative("GM choice");
         }},
    };
    for (const bool refused : {false, true}) {
        for (const Case& c : cases) {
            const std::string label = std::string(c.label) + (refused ? ", refused" : ", taken");
            InOrder({{15, 15, orc.id}, {10, 10, ogre.id}});
            // Clears the log left by the previous case, which would otherwise make this one a
            // refusal.
            scene.logs.pendingLog.reset();
            if (refused) {
                // The number 99 marks the waiting log, so it can be recognised after the action.
                scene.logs.pendingLog =
                    testing::LogScene::MakeLog(99, {testing::LogScene::Chat("on its way")});
            }
            scene.bottom.mapTab->filled = true;
            // Moves away from the chat tab first, so that finding it active afterwards is the work
            // of the action.
            ScreenPort::Get().SelectMapTab();
            ASSERT_FALSE(scene.bottom.chatTab->panel.IsActive()) << label;
            EXPECT_EQ(c.act(), !refused) << label;
            EXPECT_EQ(scene.bottom.chatTab->panel.IsActive(), !refused) << label;
            ASSERT_TRUE(scene.logs.pendingLog) << label;
            // A refused action leaves the waiting log in place, and a taken one puts its own
            // there.
            EXPECT_EQ(scene.logs.pendingLog->log_id == 99, refused) << label;
        }
    }
}

// Repeated calls for the same entry are reported once, while the entity's Thief's Reflexes entry
// gets a report of its own although the text is the same.
TEST_F(TurnsTest, AnEntryWithoutItsEntityIsReportedOnceInTheOpenGame) {
    const Initiative gone{12, 14, "100000099"};
    turns.ReportMissingEntity(gone);
    turns.ReportMissingEntity(gone);
    turns.ReportMissingEntity(Initiative{2, 4, "100000099", true});
    EXPECT_EQ(scene.env.Reports(), (Strings{"Entity not found for initative: 100000099",
                                            "Entity not found for initative: 100000099"}))
        << "its Thief's Reflexes entry is another entry";
    // Connecting again opens the game anew and forgets what was reported, so the same entry is
    // reported a third time.
    scene.Connect();
    turns.ReportMissingEntity(gone);
    EXPECT_EQ(scene.env.Reports().size(), 3u) << "the game opened again";
}

} // namespace
} // namespace talemoot
