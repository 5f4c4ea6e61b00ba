/*
 * Drives a spell from its feature through planning, questions and targeting to the records that
 * get sent. The fixture gives one hero class levels, finds the wanted ability, answers the dialog
 * and confirms the aim; small helpers then pick slots, chat lines and added effects out of the
 * sent records. Spent slots and initiative are state on the hero and the game, so a test sets them
 * before the step that reads them. Planning comes first, then any answer, then the confirmed aim,
 * and a cancelled or refused cast must leave nothing open and nothing sent.
 */
#include "spells/SpellAbility.h"

#include "play/CreatureEffects.h"
#include "play/SpellEffects.h"
#include "play/TargetSelector.h"
#include "rules/Armor.h"
#include "spells/BardSpellcasting.h"
#include "spells/ClericSpellcasting.h"
#include "spells/WizardSpellcasting.h"
#include "support/EffectRecords.h"
#include "support/SpellScene.h"
#include "sync/StringMap.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
using Variables = std::vector<std::pair<std::string, std::string>>;

// The test catalogue with the texts and timings the flow reads. Two spells with rules classes of
// their own are renamed, so that the plain kind casts them.
std::vector<Spell> Catalogue() {
    std::vector<Spell> spells = testing::SpellScene::Catalogue();
    for (Spell& spell : spells) {
        if (spell.name == "Fireball") {
            spell.name = "Flame Wave";
        } else if (spell.name == "Magic Missile") {
            spell.name = "Arcane Dart";
        }
        // Has to follow the renaming, because the text is built from the name: the renamed spell
        // says "Flame Wave happens."
        spell.longDescription = spell.name + " happens.";
        if (spell.name == "Flame Wave" || spell.name == "Arcane Dart") {
            // This text is what makes the level question appear when several levels have a slot,
            // and it is repeated in the question and in the chat line.
            spell.higher_level = "More of it.";
        }
        // Concentration together with a duration leads to a "Concentrating on" effect; Identify
        // below has a duration alone and leaves a plain marker.
        if (spell.name == "Bless" || spell.name == "Command" || spell.name == "Detect Magic") {
            spell.concentration = true;
            spell.duration = 10;
        }
        if (spell.name == "Shield") {
            // Makes Shield the levelled spell that must not mark the turn.
            spell.castingTime = ActiveAbility::reaction;
        }
        if (spell.name == "Identify") {
            // A cleric knows it as a ritual it cannot cast with a slot.
            spell.klassNames.emplace_back("Cleric");
            spell.duration = 100;
            // The colon and semicolon are there on purpose: the ritual test checks that they reach
            // the chat but are replaced in the effect's description.
            spell.longDescription = "Learn: properties; charges.";
        }
    }
    return spells;
}

class SpellAbilityTest : public ::testing::Test {
protected:
    SpellAbilityTest() {
        spells.scene.Connect();
        hero.mapId = "0";
    }

    // The hero's spell of that name as its feature of that class offers it.
    std::shared_ptr<SpellAbility> Cast(const CharacterClass* characterClass, int32_t level,
                                       Variables classVariables, const std::string& name) {
        // Sets the levels anew before the search, so the features found belong to this call's
        // class and variables. An ability held from an earlier call is a separate pointer and can
        // still be used.
        spells.SetLevels(hero, {{characterClass, level, std::move(classVariables)}});
        for (const auto& feature : hero.GetAbilities<Spellcasting>()) {
            for (const auto& ability : feature->SpellAbilities()) {
                if (ability->Name() == name) {
                    // Gives null when the ability has the name but is of another type. In that
                    // case no failure is recorded here, so callers that check the pointer are the
                    // ones to notice.
                    return std::dynamic_pointer_cast<SpellAbility>(ability);
                }
            }
        }
        // Records the failure but does not stop the test; a caller that uses the result at once
        // would then go through a null pointer.
        ADD_FAILURE() << "no spell " << name;
        return nullptr;
    }
    std::shared_ptr<SpellAbility> Wizard(int32_t level, const std::string& name, Variables extra = {}) {
        // The shared spells are added after the caller's extras, so a test passes just what is
        // special to it, such as a signature or mastered spell.
        extra.emplace_back("prepared_spells", "Arcane Dart,Flame Wave,Shield,Sleep");
        extra.emplace_back("Cantrips", "Fire Bolt");
        return Cast(CharacterClassManager::wizard(), level, std::move(extra), name);
    }
    // The text lists spent slots by spell level, starting at the 1st: "4,3" means four 1st-level
    // and three 2nd-level slots are gone, and levels left off count as zero. It can be called
    // before the levels are set, as they leave this variable alone.
    void Spent(const std::string& slots) { hero.variables.Set("used_spell_slots", slots); }
    // Both fields are needed for a fight in progress: the hero has an entry in the order and it is
    // the hero's turn.
    void StartInitiative() {
        spells.scene.open.game->current_initiative = hero.id;
        spells.scene.open.game->initiatives = {Initiative{10, 10, hero.id}};
    }
    // Confirms the open targeting tool as its go button does, answering its question if it asks.
    std::optional<std::vector<ChangeData>> Go() {
        // An empty result has two causes: no aim was open, or the aim was confirmed and nothing
        // was sent. Tests that care which one it was check the targeting tool separately.
        if (!TargetSelector::Enabled()) {
            return std::nullopt;
        }
        spells.scene.open.targeting.Use();
        // A question at this point comes from confirming the aim, not from planning. Questions
        // asked by planning must be answered before this helper is called, or the aim is not open
        // yet.
        if (dialog.IsShowing()) {
            dialog.Press(0);
        }
        // Takes the records away, so a second cast in the same test sees its own records and a
        // later check for nothing sent is not misled by the first.
        return spells.scene.TakeSent();
    }
    // The flow ended: no aim open, nothing sent.
    void ExpectNothingCast() {
        EXPECT_FALSE(TargetSelector::Enabled());
        EXPECT_FALSE(spells.scene.TakeSent());
    }
    // Looks at the first record that has variables and no further. Empty means that no slot count
    // was written, which is how the tests tell a free cast from a paid one.
    static std::optional<std::string> Slots(const std::vector<ChangeData>& changes) {
        for (const ChangeData& change : changes) {
            if (auto variables = change.GetStringMap("variables")) {
                return variables->Get("used_spell_slots");
            }
        }
        return std::nullopt;
    }
    static Strings Chat(const std::vector<ChangeData>& changes) {
        Strings messages;
        for (const ChangeData& change : changes) {
            if (change.Get("type") == "chat") {
                // A chat record without a message becomes an empty string, so it still shows up in
                // a comparison and is not passed over.
                messages.push_back(change.Get("message").value_or(""));
            }
        }
        return messages;
    }
    static Strings AddedEffects(const std::vector<ChangeData>& changes) {
        Strings names;
        for (const ChangeData& change : changes) {
            if (auto added = change.GetStringMap("add_effect")) {
                names.push_back(added->Get("name").value_or(""));
            }
        }
        return names;
    }

    // Declared first because the dialog and the hero below are references into this scene.
    testing::SpellScene spells{Catalogue()};
    DialogView& dialog = spells.scene.dialog;
    PlayerCharacter& hero = spells.Hero({});
};

TEST_F(SpellAbilityTest, TheReasonsComeInOrderWithTheirTexts) {
    struct Case {
        const char* what;
        // A function and not a ready ability, since it must run after the loop has reset the hero;
        // building the abilities in the table would mix the states of the cases.
        std::function<std::shared_ptr<SpellAbility>()> make;
        // Empty means the spell may be cast.
        std::optional<std::string> reason;
    };
    const std::vector<Case> cases{
        {"no slot left, levelled",
         [&] {
             // A 1st-level wizard has two 1st-level slots, so "2" uses them up. The cantrip in the
             // next case has the same count and is still allowed.
             Spent("2");
             return Wizard(1, "Arcane Dart");
         },
         "No spell slot lv 1 or higher"},
        {"no slot left, cantrip",
         [&] {
             Spent("2");
             return Wizard(1, "Fire Bolt");
         },
         std::nullopt},
        {"armour it cannot wear",
         [&] {
             // The ability is made before the armour is put on, so this also shows that the reason
             // is worked out when asked for and not stored at creation.
             auto ability = Wizard(1, "Arcane Dart");
             Armor& plate = spells.scene.Make<Armor>("plate-1", "Plate");
             plate.type = Armor::Type::heavy;
             hero.UpdateProperties(testing::LogScene::Modify(hero.id, "equip", "plate-1"));
             return ability;
         },
         "Wearing armor youy are not proficient in"},
        {"ritual only, in initiative",
         [&] {
             StartInitiative();
             // Identify is not among the prepared spells, which leaves the ritual as its one way
             // to be cast, and a ritual is refused during a fight.
             return Cast(CharacterClassManager::cleric(), 1, {{"prepared_spells", "Bless"}}, "Identify");
         },
         "Can't use ritual mid-combat"},
        {"levelled after the marker",
         [&] {
             hero.effects.push_back(std::make_unique<NonCantripSpellCastThisTurnEffect>());
             return Wizard(1, "Arcane Dart");
         },
         "You've already cast a non-cantrip spell this turn"},
        {"cantrip after the marker",
         [&] {
             hero.effects.push_back(std::make_unique<NonCantripSpellCastThisTurnEffect>());
             return Wizard(1, "Fire Bolt");
         },
         std::nullopt},
        {"raging",
         [&] {
             hero.effects.push_back(std::make_unique<RageEffect>());
             // A cantrip is chosen so that neither slots nor the turn marker can be the cause of
             // the refusal.
             return Wizard(1, "Fire Bolt");
         },
         "Raging"},
        // Refused by the slot check before the marker is looked at.
        {"no slot and the marker",
         [&] {
             Spent("2");
             hero.effects.push_back(std::make_unique<NonCantripSpellCastThisTurnEffect>());
             return Wizard(1, "Arcane Dart");
         },
         "No spell slot lv 1 or higher"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Clears what the previous case left behind. Without it the spent slots, the marker or the
        // plate armour would give the next case a reason that is not its own. Class levels need no
        // clearing, because making the ability sets them.
        hero.variables = StringMap();
        hero.effects.clear();
        hero.equipment.clear();
        spells.scene.open.game->initiatives.clear();
        spells.scene.open.game->current_initiative.clear();
        const auto ability = each.make();
        ASSERT_NE(ability, nullptr);
        EXPECT_EQ(ability->ReasonCantUse(), each.reason);
    }
}

TEST_F(SpellAbilityTest, ARitualNeedsNoSlotAndIsCastAsOneOutOfCombat) {
    // Takes both slots of a 1st-level cleric, so a cast that asked for one would be refused.
    Spent("2");
    const auto identify =
        Cast(CharacterClassManager::cleric(), 1, {{"prepared_spells", "Bless"}}, "Identify");
    ASSERT_NE(identify, nullptr);
    ASSERT_TRUE(identify->ritualOnly);
    EXPECT_EQ(identify->ReasonCantUse(), std::nullopt);
    identify->Plan();
    // There is nothing to choose for a spell that can be cast just as a ritual, so planning goes
    // straight to the aim.
    EXPECT_FALSE(dialog.IsShowing());
    const auto sent = Go();
    ASSERT_TRUE(sent);
    EXPECT_EQ(Slots(*sent), std::nullopt);
    EXPECT_EQ(Chat(*sent), Strings{"cast <i>Identify</i> as a ritual:\nLearn: properties; charges."});
    // A spell with a duration and no concentration leaves a plain marker, its text made plain.
    EXPECT_EQ(AddedEffects(*sent), Strings{"Identify"});
    for (const ChangeData& change : *sent) {
        if (auto added = change.GetStringMap("add_effect")) {
            // The colon and the semicolon each became a space, and each was already followed by
            // one, hence the double spaces.
            EXPECT_EQ(added->Get("description"), "Learn  properties  charges.");
            EXPECT_EQ(added->Get("totalDuration"), "100");
        }
    }
}

TEST_F(SpellAbilityTest, InInitiativeALevelledSpellMarksTheTurnButAReactionDoesNot) {
    StartInitiative();
    const auto dart = Wizard(1, "Arcane Dart");
    // Asks for the records directly with no targets, which leaves out planning and aiming; the
    // marker is the one effect to expect.
    EXPECT_EQ(AddedEffects(dart->Changes(std::vector<Entity*>{})), Strings{"Non-Cantrip Spell Cast"});
    EXPECT_TRUE(AddedEffects(Wizard(1, "Shield")->Changes(std::vector<Entity*>{})).empty());
    EXPECT_TRUE(AddedEffects(Wizard(1, "Fire Bolt")->Changes(std::vector<Entity*>{})).empty());
    // The last check repeats the first spell outside a fight, to show that the marker depends on
    // initiative and not on the spell alone.
    spells.scene.open.game->initiatives.clear();
    spells.scene.open.game->current_initiative.clear();
    EXPECT_TRUE(AddedEffects(Wizard(1, "Arcane Dart")->Changes(std::vector<Entity*>{})).empty());
}

TEST_F(SpellAbilityTest, AHigherLevelTextOffersEachLevelWithASlot) {
    // A 9th-level wizard has 4, 3, 3, 3 and 1 slots. Three spent at 4th level leave none there, so
    // a 3rd-level spell is offered at 3 and 5, with 4 skipped.
    Spent("0,0,0,3");
    const auto flameWave = Wizard(9, "Flame Wave");
    flameWave->Plan();
    ASSERT_TRUE(dialog.IsShowing());
    EXPECT_EQ(dialog.Message(), "Cast <i>Flame Wave</i> (level 3) at which level?\n\nMore of it.");
    EXPECT_EQ(dialog.Buttons(), (Strings{"3", "5", "Cancel"}));
    EXPECT_FALSE(dialog.VerticalButtons());
    // The index counts buttons, not spell levels: 1 is the second button, "5". The fifth number in
    // the slot text then goes from 0 to 1, and the text is written out to nine levels.
    dialog.Press(1);
    const auto sent = Go();
    ASSERT_TRUE(sent);
    EXPECT_EQ(Chat(*sent), Strings{"cast <i>Flame Wave</i> at level 5:\nFlame Wave happens.\nMore of it."});
    EXPECT_EQ(Slots(*sent), "0,0,0,3,1,0,0,0,0");

    flameWave->Plan();
    dialog.Press(2);
    ExpectNothingCast();
}

TEST_F(SpellAbilityTest, OnlyAHigherSlotLeftIsAskedAbout) {
    // A 5th-level wizard has 4, 3 and 2 slots, so just the 3rd level remains. With one level to
    // offer, the question becomes a yes or no, and agreeing raises the third number from 0 to 1.
    Spent("4,3");
    const auto dart = Wizard(5, "Arcane Dart");
    dart->Plan();
    ASSERT_TRUE(dialog.IsShowing());
    EXPECT_EQ(dialog.Message(),
              "You do not have any 1st level spell slots left. Do you wish to use a 3rd level slot?");
    dialog.Press(0);
    const auto sent = Go();
    ASSERT_TRUE(sent);
    EXPECT_EQ(Slots(*sent), "4,3,1,0,0,0,0,0,0");

    dart->Plan();
    // The second button declines, which must end the cast as fully as Cancel does elsewhere.
    dialog.Press(1);
    ExpectNothingCast();
}

TEST_F(SpellAbilityTest, APreparedRitualAsksAndEachAnswerDoesItsPart) {
    const Variables prepared{{"prepared_spells", "Detect Magic"}};
    const auto detect = Cast(CharacterClassManager::cleric(), 1, prepared, "Detect Magic");
    ASSERT_NE(detect, nullptr);
    // The spell is prepared and is also a ritual, and a slot is free, so both ways are open and
    // the player has to choose before the aim opens.
    detect->Plan();
    ASSERT_TRUE(dialog.IsShowing());
    EXPECT_EQ(dialog.Message(),
              "<b>Do you want to cast <i>Detect Magic</i> as a Ritual?</b>\nIt will not consume "
              "a spellslot, but will take 10 minutes longer (base cast time is 1 round) to "
              "cast.");
    EXPECT_EQ(dialog.Buttons(), SpellAbility::ritualPromptButtons);
    EXPECT_TRUE(dialog.VerticalButtons());
    dialog.Press(0);
    auto sent = Go();
    ASSERT_TRUE(sent);
    EXPECT_EQ(Chat(*sent), Strings{"cast <i>Detect Magic</i> as a ritual:\nDetect Magic happens."});
    EXPECT_EQ(Slots(*sent), std::nullopt);

    // The decision is made again: the next cast is asked anew and this answer spends a slot.
    detect->Plan();
    dialog.Press(1);
    sent = Go();
    ASSERT_TRUE(sent);
    EXPECT_EQ(Chat(*sent), Strings{"cast <i>Detect Magic</i>:\nDetect Magic happens."});
    EXPECT_EQ(Slots(*sent), "1,0,0,0,0,0,0,0,0");

    detect->Plan();
    // Closing the dialog by its background counts as giving up the cast, not as one of the two
    // answers.
    dialog.CancelOnBackground();
    ExpectNothingCast();

    // With no slot left, the answer that wants one is told so and nothing is sent.
    Spent("2");
    // The question still appears with both slots gone, since the ritual needs none. The refusal
    // comes after the answer, in a new message in the same dialog.
    detect->Plan();
    dialog.Press(1);
    EXPECT_EQ(dialog.Message(), "No spell slot lv 1 or higher");
    ExpectNothingCast();
}

TEST_F(SpellAbilityTest, ABardsRitualIsNotAskedAboutAndInInitiativeNoSpellIsARitual) {
    const auto detect =
        Cast(CharacterClassManager::bard(), 1, {{"known_spells", "Detect Magic"}}, "Detect Magic");
    ASSERT_NE(detect, nullptr);
    // Detect Magic is known here and not prepared, and out of combat the bard casts it as a ritual
    // without a question.
    detect->Plan();
    EXPECT_FALSE(dialog.IsShowing());
    auto sent = Go();
    ASSERT_TRUE(sent);
    EXPECT_EQ(Chat(*sent), Strings{"cast <i>Detect Magic</i> as a ritual:\nDetect Magic happens."});

    StartInitiative();
    // The same ability object is planned again, so the choice between ritual and slot follows the
    // game's state at that moment. In the fight the cast is paid for: one 1st-level slot.
    detect->Plan();
    EXPECT_FALSE(dialog.IsShowing());
    sent = Go();
    ASSERT_TRUE(sent);
    EXPECT_EQ(Slots(*sent), "1,0,0,0,0,0,0,0,0");
}

TEST_F(SpellAbilityTest, ASignatureSpellIsCastOnceWithoutASlot) {
    // The third number is above the two 3rd-level slots of a 5th-level wizard, and is simply taken
    // as none left. The free use is therefore the one way to cast the spell.
    Spent("4,3,3");
    const Variables signature{{"Signature Spells", "Flame Wave"}};
    const auto flameWave = Wizard(5, "Flame Wave", signature);
    EXPECT_EQ(flameWave->ReasonCantUse(), std::nullopt);
    flameWave->Plan();
    // The spell has a higher-level text, but no slot is left at any level, so there is no choice
    // to offer.
    EXPECT_FALSE(dialog.IsShowing());
    const auto sent = Go();
    ASSERT_TRUE(sent);
    EXPECT_EQ(Slots(*sent), std::nullopt);
    std::optional<ClassLevel> wizard;
    for (const ChangeData& change : *sent) {
        // The use is noted in the variables of the class level, not with the hero's spent slots,
        // so the record is searched for by class.
        if (auto level = change.GetClassLevel(*CharacterClassManager::wizard())) {
            wizard = level;
        }
    }
    ASSERT_TRUE(wizard);
    EXPECT_EQ(wizard->variables.Get("signature_spells_used"), "Flame Wave");
    // The path the class level had is kept in the record.
    EXPECT_EQ(wizard->variables.Get("Arcane Tradition"), "Evocation");

    Variables used = signature;
    used.emplace_back("signature_spells_used", "Flame Wave");
    // With the free use noted as taken, the same empty slots now lead to a refusal.
    EXPECT_EQ(Wizard(5, "Flame Wave", used)->ReasonCantUse(), "No spell slot lv 3 or higher");
}

TEST_F(SpellAbilityTest, AMasteredSpellIsFreeAtItsOwnLevelOnly) {
    Spent("4");
    const auto dart = Wizard(3, "Arcane Dart", {{"spell_mastered1", "Arcane Dart"}});
    EXPECT_EQ(dart->ReasonCantUse(), std::nullopt);
    dart->Plan();
    // A 3rd-level wizard has four 1st-level and two 2nd-level slots. The 1st level is spent but is
    // still offered because the mastered spell costs nothing there; the 2nd is offered because it
    // has slots.
    ASSERT_EQ(dialog.Buttons(), (Strings{"1", "2", "Cancel"}));
    dialog.Press(0);
    auto sent = Go();
    ASSERT_TRUE(sent);
    EXPECT_EQ(Slots(*sent), std::nullopt);

    dart->Plan();
    dialog.Press(1);
    sent = Go();
    ASSERT_TRUE(sent);
    // Cast at the 2nd level the spell is paid for like another: the second number goes from 0 to
    // 1.
    EXPECT_EQ(Slots(*sent), "4,1,0,0,0,0,0,0,0");
}

TEST_F(SpellAbilityTest, ASpentCountFromRecordsAtTheLargestIntStaysThere) {
    // 2147483647 is the largest 32-bit signed value, and adding one to it would overflow. The
    // count must stay as it is, and the 1 before it must not change.
    Spent("1,2147483647");
    const auto dart = Wizard(3, "Arcane Dart");
    // Set by hand, because planning would not offer a level whose slots are spent.
    dart->castLevel = 2;
    const auto variables = dart->CharacterChange().GetStringMap("variables");
    ASSERT_TRUE(variables);
    EXPECT_EQ(variables->Get("used_spell_slots"), "1,2147483647,0,0,0,0,0,0,0");
}

TEST_F(SpellAbilityTest, APlainConcentrationSpellEndsTheEarlierOne) {
    std::vector<ChangeData> earlier;
    Concentrating old("Sanctuary", 10);
    // Puts the earlier concentration on the hero under a known id before the cast, so that its
    // removal can be recognised. The records this makes go into their own list and do not mix with
    // the sent ones.
    testing::AddApplied<Concentrating>(spells.scene.open, old, hero, earlier, "effect-1");
    const auto command =
        Cast(CharacterClassManager::cleric(), 1, {{"prepared_spells", "Command"}}, "Command");
    command->Plan();
    const auto sent = Go();
    ASSERT_TRUE(sent);
    EXPECT_EQ(AddedEffects(*sent), Strings{"Concentrating on - Command"});
    bool endsEarlier = false;
    for (const ChangeData& change : *sent) {
        // Accepts the removal at any place among the records; its order relative to the new effect
        // is not fixed here.
        endsEarlier = endsEarlier || change.Get("remove_effect") == "effect-1";
    }
    EXPECT_TRUE(endsEarlier);
}

TEST_F(SpellAbilityTest, AnAnswerKeepsTheAbilityAliveAndIsDroppedOnceTheCasterLeft) {
    std::weak_ptr<SpellAbility> kept;
    {
        auto detect =
            Cast(CharacterClassManager::cleric(), 1, {{"prepared_spells", "Detect Magic"}}, "Detect Magic");
        detect->Plan();
        // The strong pointer goes away with this block. Once the levels are set again, the hero's
        // list holds new abilities, so what keeps the old one alive is the open question.
        kept = detect;
    }
    // The list is rebuilt while the question is open.
    spells.SetLevels(hero, {{CharacterClassManager::cleric(), 1, {{"prepared_spells", "Detect Magic"}}}});
    EXPECT_FALSE(kept.expired());
    dialog.Press(0);
    EXPECT_TRUE(Go());

    Cast(CharacterClassManager::cleric(), 1, {{"prepared_spells", "Detect Magic"}}, "Detect Magic")->Plan();
    // The caster leaves between the question and the answer. The hero reference must not be used
    // after this.
    spells.scene.open.models.DeleteEntity(hero.id);
    dialog.Press(0);
    ExpectNothingCast();
}

TEST_F(SpellAbilityTest, AnAimConfirmedAfterTheCasterLeftSendsNothing) {
    Cast(CharacterClassManager::cleric(), 1, {{"prepared_spells", "Bless"}}, "Bless")->Plan();
    // Bless asks nothing, so the aim is already open when the caster is removed. This is the later
    // of the two moments at which a caster can go missing; the test above covers the open
    // question.
    ASSERT_TRUE(TargetSelector::Enabled());
    spells.scene.open.models.DeleteEntity(hero.id);
    spells.scene.open.targeting.Use();
    EXPECT_FALSE(spells.scene.TakeSent());
}

} // namespace
} // namespace talemoot
