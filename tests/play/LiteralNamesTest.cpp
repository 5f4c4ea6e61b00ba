/*
 * Runs many actions on things, creatures, abilities and a game whose names contain markup, and
 * checks that each name appears on screen exactly as written. A table pairs an action with a
 * reader of the place where its text shows: a chat row, the flash, the action bar, the dialog or a
 * button. Actions either send their records to the pending log or write them into a local list,
 * and there is a reader for each. The loop at the end clears what the previous case left, runs the
 * action and compares the text.
 */
#include "board/BoardContent.h"
#include "board/LightSource.h"
#include "board/LightingManager.h"
#include "board/ModelManager.h"
#include "features/RogueAbilities.h"
#include "play/Ability.h"
#include "play/AttackDamageResult.h"
#include "play/BasicActions.h"
#include "play/ConditionEffects.h"
#include "play/DamageResult.h"
#include "play/Effect.h"
#include "play/Initiative.h"
#include "play/SpellEffects.h"
#include "play/TargetSelector.h"
#include "play/TurnManager.h"
#include "rules/D20Roll.h"
#include "rules/Equipment.h"
#include "rules/Openable.h"
#include "rules/PlayerCharacter.h"
#include "rules/TrappedArea.h"
#include "screens/common/ConfirmedActionView.h"
#include "screens/play/ChatLogRow.h"
#include "spells/DamagingSpellAbility.h"
#include "support/CatalogueRoom.h"
#include "support/PhoneCanvas.h"
#include "support/PointerBoard.h"
#include "support/Room.h"
#include "support/ScriptedRandom.h"
#include "ui/Label.h"
#include "ui/RichText.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

// A name as a user may give a thing, a creature, an ability's record or a game.
const std::string outside = "<b>x</b>&";

// Aimed as it is told; its name comes from outside.
class NamedAbility final : public ActiveAbility {
public:
    NamedAbility(Character* owner, TargetOptions aim)
        : ActiveAbility(owner)
        , options{aim} {}

    std::string Name() const override { return outside; }
    int32_t ActionTime() const override { return action; }
    const TargetOptions& TargetingOptions() const override { return options; }
    // Nothing happens on a selection, since these cases are about the texts shown while aiming and
    // asking.
    void TargetSelected(const TargetSelection* /*selection*/) override {}

    // TargetingOptions hands out a reference to this member, so the options live as long as the
    // ability does.
    TargetOptions options;
};

// Ann's hero among things, creatures and a game all named from outside.
class LiteralNamesTest : public testing::CatalogueRoom {
protected:
    LiteralNamesTest() {
        // The content and the room have to be in place before the hero is put on a square and the
        // map is refreshed.
        BoardContent::Load(BoardContent::BesideProgram()).ApplyTo(scene.maps, models);
        testing::DrawRoom(scene.maps);
        hero.friendly = true;
        hero.SetPositionInt({1, 1});
        models.MapUpdated();
        models.RefreshMap();
    }

    // A thing of the model with that name and count beside the hero, opened, or a torch lit.
    Entity& Named(const std::string& model, int32_t count) {
        Entity& thing = Place(model, {1, 0});
        // The name is set after the thing was made from its model, so it replaces the model's own
        // name.
        thing.SetName(outside);
        thing.count = count;
        return thing;
    }
    void Open(const std::string& model, int32_t count) {
        // A count above 1 makes the thing a stack, which is refused with a flash instead of being
        // opened.
        PartOf<Openable>(Named(model, count)).DoOpenChange(true);
    }
    void Light(int32_t count) { PartOf<LightSource>(Named("torch", count)).Light(); }
    // The named ability aimed, the target tapped, then the use asked for.
    void Aim(TargetOptions options, Entity* target, bool use) {
        // Choosing starts the aiming, the click picks a target and Use asks to carry it out. Cases
        // stop at the step whose text they want, so a null target goes straight from choosing to
        // use.
        TargetSelector::Choose(std::make_shared<NamedAbility>(&hero, options));
        if (target) {
            tool.Click(*target);
        }
        if (use) {
            tool.Use();
        }
    }
    // The records' nth chat line (counted from the last when below 0) as its row in the chat
    // log shows it.
    std::string ChatShown(const std::vector<ChangeData>& records, int nth) {
        std::vector<const ChangeData*> lines;
        for (const ChangeData& record : records) {
            if (record.Get("type") == "chat") {
                lines.push_back(&record);
            }
        }
        const auto count = static_cast<int>(lines.size());
        // With three lines, -1 becomes 3 - 1 = 2, the last one. An index still out of range yields
        // a sentence that matches no expectation, so the case fails with a readable message.
        const int index = nth < 0 ? count + nth : nth;
        if (index < 0 || index >= count) {
            return "no such chat line";
        }
        // Records built by hand belong to no log, so a made one stands in for them when nothing is
        // pending.
        const Log log = scene.logs.pendingLog ? *scene.logs.pendingLog : testing::LogScene::MakeLog(1, {});
        scene.chat.Log(log, *lines[static_cast<std::size_t>(index)]);
        ChatLogRow row(phone.canvas, "Row");
        // The row data just added is the last in the list; those of earlier cases stay in front of
        // it.
        row.Initialize(scene.chat.rowsData.back());
        return ui::PlainText(row.messageText.Runs());
    }
    // A fight among the creatures, the first on turn; Peace ends it.
    void Fight(const std::vector<const Entity*>& order) {
        Game& game = *scene.open.game;
        game.initiatives.clear();
        for (const Entity* creature : order) {
            game.initiatives.emplace_back(10, 10, creature->id);
        }
        // The game holds the fight in four fields: the list, its new version, the id on turn and
        // that creature's entry. They are set together here and cleared together in Peace, so that
        // they agree.
        game.newInitiatives = game.initiatives;
        game.current_initiative = order.front()->id;
        game.initiative = game.initiatives.front();
    }
    void Peace() {
        Game& game = *scene.open.game;
        game.initiatives.clear();
        game.newInitiatives.clear();
        game.current_initiative = "none";
        game.initiative.reset();
    }
    // A creature of no player's on the square, named from outside.
    testing::TestCreature& Creature(const std::string& id, engine::Vector2Int square) {
        testing::TestCreature& creature = scene.open.Place(id, std::nullopt);
        creature.SetName(outside);
        creature.mapId = "0";
        creature.SetPositionInt(square);
        // Both are set because outcomes such as damage work on the new value before the log has
        // been applied.
        creature.hp = creature.newHp = 30;
        return creature;
    }
    // The dialog's message as its rich label shows it.
    std::string DialogShown() const { return ui::PlainText(ui::ParseRichText(scene.dialog.Message())); }

    testing::PhoneCanvas phone;
    LightingManager& lighting = scene.env.scene.Create<LightingManager>();
    ConfirmedActionView& bar = scene.env.scene.Create<ConfirmedActionView>();
    TargetSelector& tool = scene.open.targeting;
    ModelManager& models = scene.open.models;
};

TEST_F(LiteralNamesTest, ANameFromOutsideShowsAsWrittenWhereverItGoes) {
    // This one is friendly, which is why using an ability on it asks for confirmation first.
    testing::TestCreature& other = Creature("100000002", {2, 2});
    other.friendly = true;
    PlayerCharacter& owner = scene.Make<PlayerCharacter>("100000003", outside);
    owner.mapId = "0";
    owner.SetPositionInt({0, 2});
    owner.hp = owner.newHp = 10;
    owner.player = scene.open.ann;
    Equipment& item = scene.Make<Equipment>("300000001", outside);
    // The chooser cases need a bearer with a thing on it: aiming with the items-only filter at the
    // owner opens a list of this equipment.
    owner.equipment.push_back(&item);
    TargetOptions items{.range = 5, .numTargets = 1};
    items.entityFilter = TargetOptions::EntityFilter{.onlyItems = true};

    // Already dead when a blow lands.
    testing::TestCreature& ghost = Creature("100000004", {3, 3});
    ghost.newDead = true;
    testing::TestCreature& rogue = Creature("100000005", {4, 3});
    rogue.features = {&RogueAbilities::evasion};
    Concentrating concentration(outside, 10);
    // The effect was not added through the manager, so its bearer is set by hand.
    concentration.entity = &hero;
    std::vector<ChangeData> records;

    // Where the name shows, as the screen shows it: a chat line of the log sent or of the records
    // built, the first of them unless told.
    const auto sentChat = [&](int nth) {
        // The position is captured by value because it is a parameter that is gone when the reader
        // runs; the records and the scene outlive the readers and are captured by reference.
        return std::function<std::string()>([&, nth] {
            return scene.logs.pendingLog ? ChatShown(scene.logs.pendingLog->changes, nth) : "nothing sent";
        });
    };
    const auto builtChat = [&](int nth) {
        return std::function<std::string()>([&, nth] { return ChatShown(records, nth); });
    };
    const std::function<std::string()> chat = sentChat(0);
    const std::function<std::string()> built = builtChat(0);
    const std::function<std::string()> flashed = [&] {
        return flash.Text();
    };
    const std::function<std::string()> actionBar = [&] {
        return bar.ActionText();
    };
    const std::function<std::string()> dialog = [&] {
        return DialogShown();
    };
    const std::function<std::string()> firstButton = [&] {
        return scene.dialog.Buttons().empty() ? std::string("no buttons") : scene.dialog.Buttons().front();
    };
    struct Case {
        const char* place;
        // The action and the reader are both stored as functions, so nothing happens while the
        // table is being built and the text is read after the action has run.
        std::function<void()> act;
        std::function<std::string()> shown;
        std::string expected;
    };
    // Blows and saves roll as scripted; none is left over.
    const auto rolling = [](std::initializer_list<int32_t> values, const std::function<void()>& act) {
        // The scripted dice last for this one call, so the values of one case cannot reach
        // another. They are queued before the action, which rolls at once.
        testing::ScriptedRandom random;
        random.QueueInts(values);
        act();
    };
    const auto thing = [&](const std::string& model, Entity* holder) -> Entity& {
        Entity& made = Named(model, 1);
        if (holder) {
            made.SetParent(holder);
        }
        return made;
    };
    const auto fireSave = [&](int32_t die) {
        rolling({die}, [&] {
            // With DC 10, a die of 12 saves and Evasion turns the half damage into none. A die of
            // 3 fails, and Evasion makes it half of 8, hence the 4 Fire expected below.
            DamagingSpellAbility::BasicSavedDamageSpell(
                Damage(0, 6, 8, DamageType::Fire), Damage(0, 6, 8, DamageType::Fire).Half("saved"),
                AbilityType::Dexterity, 10, {&rogue}, hero, outside, records);
        });
    };
    const auto ended = [&](Effect& effect, Entity& bearer) {
        // These effects are local objects that no creature owns, so they need a bearer before they
        // can name it in their closing line.
        effect.entity = &bearer;
        effect.RemoveChanges(records, false);
    };
    const auto wearer = [&] {
        // The chat line names the active entity, so this is what puts the owner's name where other
        // cases have Hero.
        scene.open.play.SetActiveEntity(&owner);
    };
    const std::vector<Case> cases{
        {"the chat line of a chest opened", [&] { Open("chest", 1); }, chat, "Hero opened " + outside + "."},
        {"the chat line of a locked chest", [&] { Open("locked_chest", 1); }, chat,
         "Hero tries to open " + outside + " but finds it locked."},
        {"the chat line of a torch lit", [&] { Light(1); }, chat, "Hero lit " + outside + "."},
        {"the flash of a stack opened", [&] { Open("chest", 2); }, flashed,
         "Cannot open a stack of " + outside + ".  Split the stack first."},
        {"the flash of a stack lit", [&] { Light(2); }, flashed,
         "Cannot light a stack of " + outside + ".  Split the stack first."},
        {"the flash of a target out of range", [&] { Aim({.range = 0, .numTargets = 1}, &other, false); },
         flashed, outside + " is out of range."},
        {"the action bar of a target chosen", [&] { Aim({.range = 5, .numTargets = 1}, &other, false); },
         actionBar, outside + ": " + outside},
        {"the question of a use on its user", [&] { Aim({.range = 5}, nullptr, true); }, dialog,
         "Target yourself with " + outside + "?"},
        {"the question of a use on an ally", [&] { Aim({.range = 5, .numTargets = 1}, &other, true); },
         dialog, "Are you sure you want to target " + outside + " with " + outside + "?"},
        {"the prompt of a charmer targeted",
         [&] {
             // The charm is put on the hero directly and taken off again, so that the later aiming
             // cases are not met by this prompt.
             hero.effects.push_back(std::make_unique<Charmed>(other, 10));
             Aim({.range = 5, .numTargets = 1}, &other, true);
             hero.effects.clear();
         },
         dialog, "Cannot target " + outside + " with " + outside + ". They have charmed you!"},
        {"the heading of the equipment chooser", [&] { Aim(items, &owner, false); }, dialog,
         "Target a piece of " + outside + "'s Equipment:"},
        {"the label of the equipment chooser", [&] { Aim(items, &owner, false); }, firstButton, outside},
        {"the chat line of a turn skipped",
         [&] {
             // The line begins with the one signed in, here Gwen. The loop's ActAsAnn brings Ann
             // back for the next case.
             scene.open.SignInAs(scene.open.gm);
             Fight({&owner});
             scene.open.turns.SkipTurn();
         },
         chat, "Gwen skipped " + outside + "'s turn."},
        {"the chat line of a turn jumped to",
         [&] {
             Fight({&hero, &other});
             TurnManager::MakeCurrentInitiativeChanges(other, records);
         },
         builtChat(-1), "Ann jumped to " + outside + "'s turn."},
        {"the prompt of a jump to the turn on",
         [&] {
             // The creature is already on turn, so the jump asks nothing of the records and
             // answers with a prompt.
             Fight({&other});
             TurnManager::MakeCurrentInitiativeChanges(other, records);
         },
         dialog, outside + " already has initiative."},
        {"the chat line of a thing equipped",
         [&] {
             wearer();
             models.Equip(thing("torch", &owner));
         },
         chat, outside + " equipped " + outside + "."},
        {"the chat line of a thing unequipped",
         [&] {
             wearer();
             models.Unequip(item);
         },
         chat, outside + " unequipped " + outside + "."},
        {"the chat line of a thing moved",
         [&] {
             models.Move(thing("chest", nullptr), {2, 1});
         },
         chat, "Hero moved " + outside + "."},
        {"the chat line of a thing put into a container",
         [&] { models.MoveTo(thing("torch", nullptr), thing("chest", nullptr)); }, chat,
         "Hero put " + outside + " in " + outside + "."},
        {"the chat line of a thing picked up out of a container",
         [&] { models.Pickup(thing("torch", &thing("chest", nullptr))); }, chat,
         "Hero picked up " + outside + " from " + outside + "."},
        {"the chat line of a container looted",
         [&] {
             Entity& chest = thing("chest", nullptr);
             thing("torch", &chest);
             models.PickupAll(chest);
         },
         chat, "Hero looted " + outside + "."},
        {"the chat line of a stack joined",
         [&] { models.Stack(thing("torch", nullptr), thing("torch", nullptr)); }, chat,
         "Hero stacked " + outside + "."},
        {"the chat line of a thing taken out and dropped",
         [&] { models.Drop(thing("torch", &thing("chest", nullptr)), std::nullopt); }, chat,
         "Hero removed " + outside + " from " + outside + "."},
        {"the question of a creature moved onto the map in a fight",
         [&] {
             // The creature moved is not part of this fight, and that is what brings up the
             // question.
             Fight({&hero});
             models.MoveToMap(other, "0", {4, 1});
         },
         dialog, "Add " + outside + " to initiative?"},
        {"the chat line of a trapped chest sprung",
         [&] {
             // Opening writes a chat line of its own first, so the trap's line is the second, at
             // index 1.
             rolling({4, 6, 5}, [&] { Open("trapped_chest", 1); });
         },
         sentChat(1), "Hero triggered the trap on " + outside + "."},
        {"the chat line of a pressure plate sprung",
         [&] {
             // The cast to a reference throws if the model yields another class, which ends the
             // test here instead of using a wrong object.
             auto& plate = dynamic_cast<TrappedArea&>(Place("pressure plate", {3, 0}));
             plate.SetName(outside);
             rolling({4, 6, 3}, [&] { plate.OnEnter(other, {3, 0}, records); });
         },
         built, outside + " triggered the " + outside + "."},
        {"the chat line of an attack roll's blow",
         [&] {
             rolling({15}, [&] {
                 // The result is filled in by hand, with the hit stated and not worked out from
                 // the roll. The scripted 15 is used up by making the D20 roll.
                 AttackResult hit;
                 hit.roll = D20Roll::Do(0);
                 hit.hit = true;
                 hit.target = &other;
                 AttackDamageResult(other, hero, Damage(0, 6, 3, DamageType::Fire), outside, hit)
                     .AddChanges(records);
             });
         },
         built, "Hero hit " + outside + " with " + outside + " for 3 Fire"},
        {"the chat line of a blow from a known source",
         [&] {
             AttackerDamageResult(other, hero, Damage(0, 6, 3, DamageType::Fire), outside)
                 .AddChanges(records);
         },
         built, "Hero hit " + outside + " with " + outside + " for 3 Fire"},
        {"the chat line of a blow on the dead",
         [&] { DamageResult(ghost, Damage(0, 6, 3, DamageType::Fire), outside).AddChanges(records); }, built,
         outside + " took 3 Fire from " + outside + " but " + outside + " was already dead"},
        {"the chat line of a save for nothing evaded", [&] { fireSave(12); }, built,
         outside + " used Evasion to completely avoid the effects of " + outside},
        {"the chat line of a failed save evaded", [&] { fireSave(3); }, built,
         outside + " used Evasion to take half damage from " + outside + "."},
        {"the chat line of a saved blow", [&] { fireSave(3); }, builtChat(-1),
         "Hero hit " + outside + " with " + outside + " for 4 Fire"},
        {"the chat line of an ability used",
         [&] { records.push_back(NamedAbility(&hero, {}).MessageChange(std::nullopt)); }, built,
         "Hero used " + outside + "."},
        {"the chat line of an effect's save failed",
         [&] {
             Effect held;
             held.name = outside;
             held.saveDc = 10;
             held.saveType = AbilityType::Wisdom;
             held.entity = &other;
             // A die of 2 is below DC 10, so the effect holds and its line names both the bearer
             // and the effect.
             rolling({2}, [&] { held.DoSave(records); });
         },
         built, outside + " failed save and is still effected by " + outside + "."},
        {"the chat line of an effect ended",
         [&] {
             Effect held;
             held.name = outside;
             held.messageOnEnd = true;
             ended(held, other);
         },
         built, outside + " is no longer affected by " + outside},
        {"the chat line of a charm ended",
         [&] {
             // The creature given to the constructor is the charmer named in the text, while the
             // bearer passed on below is the hero.
             Charmed charmed(other, 10);
             ended(charmed, hero);
         },
         built, "Hero is no longer charmed by " + outside + "."},
        {"the chat line of a fear ended",
         [&] {
             Frightened fear(other, 10);
             ended(fear, hero);
         },
         built, "Hero is no longer frightened by " + outside + "."},
        {"the chat line of a concentration ended", [&] { concentration.OnEffectEnd(records); }, built,
         "Hero is no longer concentrating on: " + outside + "."},
        {"the question of an effect ended",
         [&] { std::make_shared<EndEffectAbility>(outside, concentration, ActiveAbility::free)->Plan(); },
         dialog, "Are you sure you want to end " + outside + "?"},
        // Last: the game's end takes the board with it.
        {"the prompt of the game left",
         [&] {
             scene.open.game->name = outside;
             scene.open.play.currentGame = scene.open.game;
             scene.open.play.Disconnected(1000, "Connection Closed Normally");
         },
         dialog, "You have been disconnected from \"" + outside + "\"."},
    };
    for (const Case& c : cases) {
        // Each reader looks at state shared by all cases. Without these resets an old log, record
        // list or dialog could supply the text, and a leftover fight or aim could change what the
        // next action does.
        scene.logs.pendingLog.reset();
        records.clear();
        Peace();
        tool.CancelChoosing();
        // The dialog is closed without an answer, so the question of the previous case is dropped
        // and not carried out.
        scene.dialog.CloseUnanswered(scene.dialog.Opened());
        ActAsAnn();
        c.act();
        EXPECT_EQ(c.shown(), c.expected) << c.place;
    }
}

} // namespace
} // namespace talemoot
