/*
 * Puts a cleric on a loaded map and checks Turn Undead, Channel Divinity uses, Divine Intervention
 * and Domain Spells through the records they send. A test triggers an ability with queued random
 * numbers, takes the records with Sent, and calls Apply when later steps depend on the outcome,
 * since deaths, turned creatures and spent uses are read from the creatures afterwards. Queued
 * numbers must follow the order of drawing: a creature's saving throw, then the id of its effect
 * if it is turned. Abilities are mostly looked up again after a change instead of being kept.
 */
#include "features/ChannelDivinityAbility.h"
#include "features/ClericAbilities.h"
#include "features/DivineIntervention.h"
#include "features/DomainSpells.h"
#include "features/TurnUndead.h"
#include "play/ActionEffects.h"
#include "rules/CharacterClassManager.h"
#include "rules/Damage.h"
#include "support/AttackScene.h"
#include "support/EffectRecords.h"
#include "support/PhoneCanvas.h"
#include "support/Records.h"
#include "util/Units.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

// Looks for a part of a line, because a record line can hold more fields than the one a test cares
// about.
bool HasLine(const Strings& lines, std::string_view part) {
    return std::ranges::any_of(
        lines, [part](const std::string& line) { return line.find(part) != std::string::npos; });
}

class ClericFeaturesTest : public ::testing::Test {
protected:
    ClericFeaturesTest() {
        // The map load is deferred, so a frame is run to let it happen before the test body
        // starts.
        scene.scene.maps.DelayedLoad("0", true);
        scene.scene.Frames(1);
    }
    void Levels(std::string_view variables) {
        // Replaces all class levels, leaving the cleric with this one class.
        cleric.classLevels = {ClassLevel(*CharacterClassManager::cleric(), StringMap::Parse(variables))};
        cleric.UpdateProperties(ChangeData());
    }
    // The id is fixed, so call this at most once in a test. Being a child of the cleric is what
    // makes the symbol count as carried.
    Entity& HolySymbol() {
        Entity& symbol = scene.Made<Entity>("holy symbol", "hs-1");
        symbol.SetParent(&cleric);
        return symbol;
    }
    // All are made from the zombie record, whatever their name, so each is undead. Only the name,
    // the challenge rating and the position differ, and the rating decides between being destroyed
    // and being turned.
    Monster& Undead(const std::string& id, const std::string& name, float cr, int32_t x) {
        Monster& undead = scene.Made<Monster>("zombie", id);
        undead.SetName(name);
        undead.cr = cr;
        scene.Stand(undead, x);
        return undead;
    }
    std::vector<ChangeData> Sent() {
        auto sent = scene.scene.TakeSent();
        return sent ? *sent : std::vector<ChangeData>{};
    }
    void Apply(const std::vector<ChangeData>& changes) { testing::ApplyModifies(scene.scene.open, changes); }
    void Rest(bool longRest) {
        std::vector<ChangeData> rest;
        // Full health leaves nothing for hit dice to heal, so a rest needs no queued rolls.
        cleric.hp = cleric.newHp = cleric.hpMax;
        longRest ? cleric.LongRest(rest) : cleric.ShortRest(rest);
        // Unlike the records an ability sends, those of a rest are applied at once.
        Apply(rest);
    }

    testing::AttackScene scene;
    PlayerCharacter& cleric = scene.Hero("cleric-1", 0);
    DialogView& dialog = scene.scene.dialog;
};

TEST_F(ClericFeaturesTest, ChannelDivinityUsesGrowWithTheClericLevelAndTheLargestGrantCounts) {
    struct Case {
        int32_t level;
        int32_t uses;
    };
    // The pairs surround the steps: a second use comes at level 6 and a third at 18.
    for (const Case c : {Case{2, 1}, Case{5, 1}, Case{6, 2}, Case{17, 2}, Case{18, 3}, Case{20, 3}}) {
        Levels("level:" + std::to_string(c.level));
        const auto turn = cleric.GetAbility<TurnUndead>();
        ASSERT_NE(turn, nullptr) << c.level;
        EXPECT_EQ(turn->NumberAvailable(), c.uses) << c.level;
        EXPECT_EQ(turn->TypeString(), "Channel Divinity");
    }
    // Another class's grant gives one use; the cleric's larger number wins.
    const ClassLevel fighter(*CharacterClassManager::fighter(), StringMap::Parse("level:20"));
    // Both objects get the same cleric and the same ability record. Only the class level passed in
    // differs, so the number must come from that level and not from the cleric.
    EXPECT_EQ(ChannelDivinity(&cleric, ClericAbilities::channelDivinity, &fighter).NumAvailable(), 1);
    const ClassLevel cleric6(*CharacterClassManager::cleric(), StringMap::Parse("level:6"));
    EXPECT_EQ(ChannelDivinity(&cleric, ClericAbilities::channelDivinity, &cleric6).NumAvailable(), 2);
}

TEST_F(ClericFeaturesTest, TurnUndeadNeedsAHolySymbolAndSpendsTheOneUseUntilARest) {
    Levels("level:5");
    EXPECT_EQ(cleric.GetAbility<TurnUndead>()->ReasonCantUse(), "You don't have a holy symbol");
    // Carried at any depth, inside a pack.
    Entity& pack = scene.Made<Entity>("holy symbol", "pack-1");
    // Made from the same record as the symbol, then given another model to tell it apart. The real
    // symbol sits one level deeper, so a search of the cleric's direct children alone would miss
    // it.
    pack.model = "backpack";
    pack.SetParent(&cleric);
    scene.Made<Entity>("holy symbol", "hs-1").SetParent(&pack);
    EXPECT_EQ(cleric.GetAbility<TurnUndead>()->ReasonCantUse(), std::nullopt);

    // With no targets the use is spent all the same, and the chat line says that nobody was in
    // range.
    cleric.GetAbility<TurnUndead>()->TargetSelected(nullptr);
    const std::vector<ChangeData> sent = Sent();
    const Strings lines = testing::RecordLines(sent);
    // The counter is kept in the character's own variables, not in those of a class.
    EXPECT_TRUE(HasLine(lines, "modify variables=channel_divinity:1")) << testing::RecordLines(sent).front();
    EXPECT_EQ(testing::ChatMessages(sent), Strings{"uses <i>Turn Undead</i>: but no undead are in range."});
    Apply(sent);
    EXPECT_EQ(cleric.GetAbility<TurnUndead>()->TimesUsed(), 1);
    // Level 5 has one use and one is spent. The symbol is still carried, so the count is now the
    // reason.
    EXPECT_EQ(cleric.GetAbility<TurnUndead>()->ReasonCantUse(), "No channel divinities left");

    Rest(false);
    EXPECT_EQ(cleric.GetAbility<TurnUndead>()->TimesUsed(), 0);
    EXPECT_EQ(cleric.GetAbility<TurnUndead>()->ReasonCantUse(), std::nullopt);

    // A counter from a peer at the top of the range saturates instead of wrapping.
    cleric.variables.Set("channel_divinity", "2147483647");
    // 2147483647 is the largest signed 32-bit number, so the record for one more use must repeat
    // it.
    EXPECT_EQ(
        cleric.GetAbility<TurnUndead>()->CharacterChange().GetStringMap("variables")->Get("channel_divinity"),
        "2147483647");
}

TEST_F(ClericFeaturesTest, TurnUndeadDestroysTheWeakTurnsTheRestAndTurningAgainReplacesWithoutAnEndMessage) {
    Levels("level:5;");
    HolySymbol();
    Monster& zombie = Undead("z-1", "Zombie", 0.25f, 1);
    Monster& skeleton = Undead("s-1", "Skeleton", 0.25f, 2);
    Monster& ghoul = Undead("g-1", "Ghoul", 1, 3);
    const auto turn = cleric.GetAbility<TurnUndead>();
    // At level 5 a rating up to 0.5 is destroyed: zombie and skeleton at 0.25 fall under it, the
    // ghoul at 1 does not and can only be turned.
    EXPECT_EQ(turn->DestroyCR(), 0.5f);
    EXPECT_EQ(turn->TargetingOptions().areaSize, 12);
    EXPECT_EQ(turn->TargetingOptions().areaType, TargetOptions::AreaType::box);

    TargetSelection selection;
    selection.entities = {&zombie, &skeleton, &ghoul};
    // Three failed saves, then the turning's id.
    scene.random.QueueInts({1, 1, 1, 100000040});
    turn->TargetSelected(&selection);
    const std::vector<ChangeData> sent = Sent();
    // One message covers the whole use, however many creatures it touches. The check also guards
    // the access to the first message.
    ASSERT_EQ(testing::ChatMessages(sent).size(), 1u);
    EXPECT_EQ(testing::ChatMessages(sent).front(),
              "uses <i>Turn Undead</i>: Zombie and Skeleton were destoyed Ghoul was turned.");
    // Finds the first record that adds an effect. It must belong to the ghoul, as the destroyed
    // two get none.
    const auto added =
        std::ranges::find_if(sent, [](const ChangeData& c) { return c.Get("add_effect").has_value(); });
    ASSERT_NE(added, sent.end());
    EXPECT_EQ(added->Get("entity_id"), "g-1");
    const std::string effect = added->Get("add_effect").value_or("");
    // The turner is stored as an id, which the effect turns back into the cleric once it is
    // applied.
    EXPECT_NE(effect.find("turner:cleric-1"), std::string::npos) << effect;
    EXPECT_NE(effect.find("durationRemaining:10"), std::string::npos) << effect;
    Apply(sent);
    EXPECT_TRUE(zombie.dead);
    EXPECT_TRUE(skeleton.dead);
    EXPECT_FALSE(ghoul.dead);
    ASSERT_TRUE(ghoul.HasEffect<TurnUndeadEffect>());
    EXPECT_EQ(dynamic_cast<TurnUndeadEffect&>(*ghoul.effects.back()).Turner(), &cleric);

    // A second turning (after a rest) takes the old one off without its end message.
    Rest(false);
    // The other two are dead, and the ghoul still carries the first turning, which is what this
    // use has to replace.
    selection.entities = {&ghoul};
    scene.random.QueueInts({1, 100000041});
    cleric.GetAbility<TurnUndead>()->TargetSelected(&selection);
    const std::vector<ChangeData> again = Sent();
    // Comparing the whole list proves that the old effect left no message of its own, although the
    // next check finds its removal.
    EXPECT_EQ(testing::ChatMessages(again), Strings{"uses <i>Turn Undead</i>: Ghoul was turned."});
    EXPECT_TRUE(HasLine(testing::RecordLines(again), "remove_effect"));
    Apply(again);

    // Damage ends it, with its end message.
    std::vector<ChangeData> hurt;
    // The handler is called directly and fills the list, so nothing is sent. The single message is
    // the ending text that the replacement above left out.
    ghoul.effects.back()->OnDamageReceived(&cleric, Damage(Roll::Max(1, 6, 0), DamageType::Fire), hurt);
    EXPECT_TRUE(HasLine(testing::RecordLines(hurt), "remove_effect"));
    EXPECT_EQ(testing::ChatMessages(hurt).size(), 1u);
}

TEST_F(ClericFeaturesTest, TurnUndeadListsThreeNamesOfOneGroupWithCommasAndAnAnd) {
    HolySymbol();
    Monster& zombie = Undead("z-1", "Zombie", 0.25f, 1);
    Monster& skeleton = Undead("s-1", "Skeleton", 0.25f, 2);
    Monster& ghoul = Undead("g-1", "Ghoul", 1, 3);
    TargetSelection selection;
    selection.entities = {&zombie, &skeleton, &ghoul};
    // Below level 5 nothing is destroyed: three failed saves turn all three; three made saves
    // turn none.
    Levels("level:2");
    // Each failed save, then its turning's id.
    scene.random.QueueInts({1, 100000041, 1, 100000042, 1, 100000043});
    // The records are read but never applied, so all three creatures are still unturned when the
    // second use below begins.
    cleric.GetAbility<TurnUndead>()->TargetSelected(&selection);
    EXPECT_EQ(testing::ChatMessages(Sent()),
              Strings{"uses <i>Turn Undead</i>: Zombie, Skeleton, and Ghoul were turned."});
    // Three made saves and no ids, because a creature that resists gets no effect.
    scene.random.QueueInts({20, 20, 20});
    cleric.GetAbility<TurnUndead>()->TargetSelected(&selection);
    EXPECT_EQ(testing::ChatMessages(Sent()),
              Strings{"uses <i>Turn Undead</i>: Zombie, Skeleton, and Ghoul were not turned."});
}

// Covers both ways an id can fail: no entity has it, or the entity is not a character, as with the
// holy symbol.
TEST_F(ClericFeaturesTest, ATurnedCreatureKeepsItsTurnerByIdAndReportsAnIdThatIsNoCharacter) {
    Monster& ghoul = Undead("g-1", "Ghoul", 1, 3);
    TurnUndeadEffect turned(cleric);
    EXPECT_EQ(turned.Save().Get("turner"), "cleric-1");
    // Setting up the scene may already have left reports, so the new ones are counted from here.
    const std::size_t before = scene.scene.env.Reports().size();
    TurnUndeadEffect read;
    read.Update(StringMap::Parse("turner:nobody"));
    Entity& symbol = HolySymbol();
    read.Update(StringMap::Parse("turner:" + symbol.id));
    EXPECT_EQ(read.Turner(), nullptr);
    const Strings reports = scene.scene.env.Reports();
    // Must hold before the two entries are read, or the indexes could run past the end.
    ASSERT_EQ(reports.size(), before + 2);
    EXPECT_EQ(reports[before], "turner id was not found: nobody");
    EXPECT_EQ(reports[before + 1], "turner id was not a character: hs-1");
    read.Update(StringMap::Parse("turner:cleric-1"));
    EXPECT_EQ(read.Turner(), &cleric);
    // An unknown id is reported but does not clear the turner already found.
    read.Update(StringMap::Parse("turner:nobody"));
    EXPECT_EQ(read.Turner(), &cleric) << "kept";

    // Without a turner the creature only dodges, its action spent.
    scene.Bear(ghoul, std::make_unique<TurnUndeadEffect>(), "100000050");
    std::vector<ChangeData> turn;
    // The id for the dodging effect that the turned creature takes on.
    scene.random.QueueInts({100000051});
    ghoul.effects.back()->OnTurnStart(turn);
    const Strings lines = testing::RecordLines(turn);
    EXPECT_TRUE(HasLine(lines, "modify action_used=True"));
    EXPECT_EQ(testing::ChatMessages(turn), Strings{"is turned and spends their action dodging"});
    EXPECT_NE(std::ranges::find_if(turn,
                                   [](const ChangeData& c) {
                                       // The added effect is stored as text that holds its type
                                       // name, so a search for the name is enough.
                                       return c.Get("add_effect").value_or("").find("Dodging") !=
                                              std::string::npos;
                                   }),
              turn.end());
}

TEST_F(ClericFeaturesTest, DivineInterventionAsksForTheAssistanceAndSucceedsOnARollOfAtMostTheLevel) {
    testing::PhoneCanvas phone;
    // The dialog needs a canvas, because the test types into its input field by path.
    dialog.AttachView(phone.canvas);
    constexpr const char* input = "Canvas/Dialog/Panel/Input";
    struct Case {
        int32_t level;
        int32_t roll;
        std::string ending;
        bool waits;
    };
    int32_t made = 0;
    // A roll equal to the level succeeds: 10 against level 10 passes and 11 fails. Level 20
    // succeeds even with 100 queued, and its message shows no roll.
    for (const Case& c :
         {Case{10, 10, "Succeeded (rolled: 1d100: 10 = 10).", true},
          Case{10, 11, "failed (rolled: 1d100: 11 = 11).", false}, Case{20, 100, "Succeeded.", true}}) {
        SCOPED_TRACE(c.roll);
        // A new caller for each case, so a wait or a mark left by an earlier one cannot block the
        // next.
        PlayerCharacter& caller = scene.Hero("caller-" + std::to_string(++made), 0);
        caller.classLevels = {ClassLevel(*CharacterClassManager::cleric(),
                                         StringMap::Parse("level:" + std::to_string(c.level)))};
        const auto intervention = caller.GetAbility<DivineIntervention>();
        ASSERT_NE(intervention, nullptr);
        EXPECT_EQ(intervention->ReasonCantUse(), std::nullopt);
        intervention->Plan();
        EXPECT_EQ(dialog.Message(), "Describe the assistance you seek:");
        EXPECT_EQ(dialog.InputText(), "");
        // The typed text contains tags. The chat line must show them with each opening bracket
        // escaped, so that a player's words cannot format the message.
        ASSERT_TRUE(phone.canvas.TypeText(input, "smite <b>them</b>"));
        scene.random.QueueInts({c.roll});
        if (c.waits) {
            // Success adds a waiting effect, which draws one more number for its id. A failure
            // draws only the roll.
            scene.random.QueueInts({100000060 + made});
        }
        dialog.Press(0);
        const std::vector<ChangeData> sent = Sent();
        EXPECT_EQ(
            testing::ChatMessages(sent),
            Strings{
                "used <i>Divine Intervention</i> and called on their deity to \"smite <lt>b>them<lt>/b>\" "
                "and it " +
                c.ending});
        const auto added =
            std::ranges::find_if(sent, [](const ChangeData& ch) { return ch.Get("add_effect").has_value(); });
        EXPECT_EQ(added != sent.end(), c.waits);
        if (added != sent.end()) {
            // The wait is counted in units of six seconds: 7 days of 24 hours of 600 units make
            // 100800.
            EXPECT_NE(added->Get("add_effect").value_or("").find("durationRemaining:100800"),
                      std::string::npos);
        }
        Apply(sent);
        // Two separate blocks: success leaves the timed effect, failure leaves a mark that lasts
        // until a long rest. Both are visible only once the records are applied.
        EXPECT_EQ(caller.GetAbility<DivineIntervention>()->ReasonCantUse(),
                  c.waits ? "Must wait 7 days before using again"
                          : "Must complete a long rest before using again");
        if (c.waits) {
            continue;
        }
        // A long rest clears the mark; cancelling the question sends nothing.
        std::vector<ChangeData> rest;
        caller.hp = caller.newHp = caller.hpMax;
        caller.LongRest(rest);
        Apply(rest);
        EXPECT_EQ(caller.GetAbility<DivineIntervention>()->ReasonCantUse(), std::nullopt);
        caller.GetAbility<DivineIntervention>()->Plan();
        // The second button cancels. Since nothing is sent, no use is recorded.
        dialog.Press(1);
        EXPECT_TRUE(Sent().empty());
    }
}

TEST_F(ClericFeaturesTest, DomainSpellsIsAPassiveOfTheFirstLevel) {
    // The chosen domain is stored in the class variables under the name of the choice, next to the
    // level.
    Levels("level:1;Divine Domain:Life Domain");
    const auto domain = cleric.GetAbility<DomainSpells>();
    ASSERT_NE(domain, nullptr);
    EXPECT_EQ(domain->Name(), "Domain Spells");
    EXPECT_EQ(domain->TypeString(), "Passive");
}

} // namespace
} // namespace talemoot
