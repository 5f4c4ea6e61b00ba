/*
 * Runs change records through a ModelManager and checks the registry, the listeners and the
 * reports that come out. A test places, modifies or deletes things by record, then looks them up
 * by id or in the order the registry lists them. Refused or odd records are judged by the text
 * added to the scene's reports, so a test that reads the last report must do so before the next
 * call that may add one. Later tests bring in the catalogue, the play state, scripted random
 * numbers and the log connection, where the registry has to agree with something outside itself.
 */
#include "board/ModelManager.h"

#include "board/ModelTemplate.h"
#include "board/WorldMapEntity.h"
#include "engine/Renderer.h"
#include "play/Indicator.h"
#include "play/PlayManager.h"
#include "rules/Character.h"
#include "rules/PlayerCharacter.h"
#include "rules/VariableMeshEntity.h"
#include "support/LogScene.h"
#include "support/ScriptedRandom.h"
#include "support/TestCreature.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::LogScene;

// Test fixture: GoogleTest builds a new one for each test, so entities, listeners and reports do
// not carry over from one test to the next.
class ModelManagerTest : public ::testing::Test {
protected:
    // Follows the order of All(), which several tests compare exactly, so these checks cover the
    // order of the registry as well as its content.
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const Entity* entity : models.All()) {
            ids.push_back(entity->id);
        }
        return ids;
    }
    // Reads the value through Save, so it checks what would be written for the entity and not just
    // the field in memory. The id must be registered, as the result of GetEntity is dereferenced
    // unchecked.
    std::optional<std::string> Key(std::string_view id, std::string_view key) const {
        return models.Save(*models.GetEntity(id)).Get(key);
    }

    // Must stay above models: members are initialised in the order they are declared, and the
    // reference binds to an object inside the scene.
    LogScene scene;
    ModelManager& models = scene.open.models;
};

TEST_F(ModelManagerTest, PlacedEntitiesKeepTheirRecordsInTheOrderTheyCame) {
    std::vector<std::string> changed;
    models.onEntityChange.Add([&](const std::string& id) { changed.push_back(id); });
    models.ProcessPlace(LogScene::Place("gob", "goblin"));
    models.ProcessPlace(LogScene::Place("box", "chest"));
    // A second place with a registered id is reported and dropped; the first box stays.
    models.ProcessPlace(LogScene::Place("box", "chest"));
    EXPECT_EQ(scene.env.Reports().back(), "Entity box already exists.");
    // No template is named crystal and this test sets no default entity to stand in, so the place
    // ends in a report and nothing is registered.
    models.ProcessPlace(LogScene::Place("orb", "crystal"));
    EXPECT_EQ(scene.env.Reports().back(), "expected non null response placing model: crystal");

    EXPECT_EQ(Ids(), (std::vector<std::string>{"gob", "box"}));
    EXPECT_TRUE(dynamic_cast<Character*>(models.GetEntity("gob")));
    EXPECT_EQ(Key("box", "model"), "chest");
    EXPECT_EQ(Key("box", "entity_id"), "box");
    EXPECT_EQ(Key("box", "map_id"), "0");
    models.ProcessModify(LogScene::Modify("box", "hp", "3"), nullptr, ModelManager::ModifyScope::all);
    EXPECT_EQ(Key("box", "hp"), "3");
    // One notice for gob's place, one for box's place and one for box's modify. The refused second
    // box and the orb told the listeners nothing.
    EXPECT_EQ(changed, (std::vector<std::string>{"gob", "box", "box"}));
}

TEST_F(ModelManagerTest, EarlyAndLateModifiesSplitCreaturesFromEverythingElse) {
    models.ProcessPlace(LogScene::Place("gob", "goblin"));
    models.ProcessPlace(LogScene::Place("box", "chest"));
    // The same record goes to both ids. With allButCreatures the goblin is passed over and keeps
    // its 1 hit point, while the chest takes the 7.
    for (const char* id : {"gob", "box"}) {
        models.ProcessModify(LogScene::Modify(id, "hp", "7"), nullptr,
                             ModelManager::ModifyScope::allButCreatures);
    }
    EXPECT_EQ(Key("gob", "hp"), "1");
    EXPECT_EQ(Key("box", "hp"), "7");
    // The opposite scope reaches only the goblin. A caller that runs both scopes over a record
    // therefore applies it once to whichever kind of thing it names.
    for (const char* id : {"gob", "box"}) {
        models.ProcessModify(LogScene::Modify(id, "hp", "2"), nullptr,
                             ModelManager::ModifyScope::creaturesOnly);
    }
    EXPECT_EQ(Key("gob", "hp"), "2");
    EXPECT_EQ(Key("box", "hp"), "7");
    models.ProcessModify(LogScene::Modify("ghost", "hp", "2"), nullptr, ModelManager::ModifyScope::all);
    EXPECT_EQ(scene.env.Reports().back(), "Entity could not be found: ghost");
}

TEST_F(ModelManagerTest, DeletingAContainerDeletesWhatIsInsideItAtAnyDepth) {
    std::vector<std::string> destroyed;
    std::vector<std::string> changed;
    models.onEntityDestroyed.Add([&](const std::string& id) { destroyed.push_back(id); });
    // Holders come before their contents, so a parent is registered by the time a record names it.
    // The pouch with its coin and the gem end up in the box, the rock outside it.
    for (const auto& [id, parent] : std::vector<std::pair<std::string, std::string>>{
             {"box", ""}, {"pouch", "box"}, {"coin", "pouch"}, {"gem", "box"}, {"rock", ""}}) {
        ChangeData place = LogScene::Place(id, "chest");
        place.Set("parent_id", parent);
        models.ProcessPlace(place);
    }
    // A record that would make a thing its own content's content is refused.
    models.ProcessModify(LogScene::Modify("box", "parent_id", "coin"), nullptr,
                         ModelManager::ModifyScope::all);
    EXPECT_EQ(scene.env.Reports().back(), "Can't move an object inside of itself: chest");
    EXPECT_EQ(models.GetEntity("box")->Parent(), nullptr);
    // Climbs from coin over pouch to box, which shows that the refused move left the chain whole.
    EXPECT_EQ(models.GetEntity("coin")->TopParent(), models.GetEntity("box"));

    // Added only now, so that the five places above are not among the notices compared below.
    models.onEntityChange.Add([&](const std::string& id) { changed.push_back(id); });
    ChangeData remove;
    remove.Set("type", "delete");
    remove.Set("entity_id", "box");
    // ProcessDelete takes the log first and the change second, the reverse of ProcessModify. The
    // log may be null in both.
    models.ProcessDelete(nullptr, remove);
    EXPECT_EQ(Ids(), std::vector<std::string>{"rock"});
    // The callbacks name the deleted container once; its contents go with it.
    EXPECT_EQ(destroyed, std::vector<std::string>{"box"});
    EXPECT_EQ(changed, std::vector<std::string>{"box"});
    // Pouch, coin and gem are gone from the lookup although no callback named them, so a listener
    // that keeps its own table by id cannot count on a notice for contents.
    for (const char* id : {"box", "pouch", "coin", "gem"}) {
        EXPECT_EQ(models.GetEntity(id), nullptr) << id;
    }
}

TEST_F(ModelManagerTest, AModifyNamingAnotherModelKeepsTheThingWithTheNewLook) {
    auto barrel = LogScene::PlainTemplate("barrel", "Entity");
    // A size set on the new template alone, so that finding it on the thing later proves the look
    // came from barrel.
    barrel->sizeVector = engine::Vector2Int{2, 2};
    models.AddTemplate(barrel);
    for (const auto& [id, parent] :
         std::vector<std::pair<std::string, std::string>>{{"cart", ""}, {"box", "cart"}, {"coin", "box"}}) {
        ChangeData place = LogScene::Place(id, "chest");
        place.Set("parent_id", parent);
        models.ProcessPlace(place);
    }
    // Kept to compare the two objects afterwards. It is read again after the swap, but before any
    // frame is run.
    Entity& old = *models.GetEntity("box");
    models.ProcessModify(LogScene::Modify("box", "hp", "6"), nullptr, ModelManager::ModifyScope::all);
    // Set straight on the object, while the hit points came by record; the change of model has to
    // carry over both.
    models.GetEntity("box")->pickup = true;
    models.ProcessModify(LogScene::Modify("box", "model", "barrel"), nullptr, ModelManager::ModifyScope::all);

    Entity& swapped = *models.GetEntity("box");
    // A change of model builds a new object under the same id, so a pointer or reference taken
    // before it no longer names the registered thing.
    EXPECT_NE(&swapped, &old);
    EXPECT_TRUE(old.Destroyed());
    EXPECT_EQ(swapped.id, "box");
    EXPECT_EQ(swapped.model, "barrel");
    EXPECT_EQ(swapped.OriginalSize(), engine::Vector2Int(2, 2));
    // The first model stays on record next to the current one. Prep reads this key to choose what
    // to build.
    EXPECT_EQ(Key("box", "original_model"), "chest");
    EXPECT_EQ(swapped.hp, 6);
    EXPECT_TRUE(swapped.pickup);
    EXPECT_EQ(swapped.Parent(), models.GetEntity("cart"));
    // The links are checked from both ends: the cart lists the new box and not the old one as
    // well, the coin has moved into the new box, and the old box holds nothing.
    EXPECT_EQ(models.GetEntity("cart")->Children(), std::vector<Entity*>{&swapped});
    EXPECT_EQ(swapped.Children(), std::vector<Entity*>{models.GetEntity("coin")});
    EXPECT_TRUE(old.Children().empty());
}

TEST_F(ModelManagerTest, TheRegistryKeepsAThingsPlaceAndCountsItsRecordsAcrossAChangeOfModel) {
    models.AddTemplate(LogScene::PlainTemplate("barrel", "Entity"));
    for (const char* id : {"cart", "box", "coin"}) {
        models.ProcessPlace(LogScene::Place(id, "chest"));
    }
    const std::uint64_t placed = models.Revision(*models.GetEntity("box"));
    models.ProcessModify(LogScene::Modify("box", "model", "barrel"), nullptr, ModelManager::ModifyScope::all);
    const Entity& swapped = *models.GetEntity("box");
    EXPECT_EQ(swapped.model, "barrel");
    // The box keeps its middle place although the object behind the id is a new one.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"cart", "box", "coin"}));
    const std::uint64_t modified = models.Revision(swapped);
    EXPECT_GT(modified, placed);
    models.ProcessModify(LogScene::Modify("box", "hp", "2"), nullptr, ModelManager::ModifyScope::all);
    EXPECT_GT(models.Revision(swapped), modified);
    // The coin was placed after the box but has had no record since, so the box's later modifies
    // put it ahead.
    EXPECT_GT(models.Revision(swapped), models.Revision(*models.GetEntity("coin")));

    // Placed again after its delete, the id comes last; a thing put straight into the table,
    // never registered, comes after every registered one and has no revision.
    models.ProcessDelete(nullptr, LogScene::Modify("box", "type", "delete"));
    models.ProcessPlace(LogScene::Place("box", "chest"));
    Entity& loose = scene.env.scene.Create<Entity>("Loose");
    // By spelling this id would sort before the other three, so its place at the end shows that
    // the listing does not go by the letters of the id.
    loose.id = "aaa";
    models.entitiesById[loose.id] = &loose;
    EXPECT_EQ(Ids(), (std::vector<std::string>{"cart", "coin", "box", "aaa"}));
    EXPECT_EQ(models.Revision(loose), 0u);
    // The box has had a single record since its delete, just like the coin. Counts that began
    // again at each place would tie here; the later place has to win.
    EXPECT_GT(models.Revision(*models.GetEntity("box")), models.Revision(*models.GetEntity("coin")));
}

TEST_F(ModelManagerTest, RecordsWithoutAnEntityIdAreReportedUnlessTheAppsFirstReleasesWroteThem) {
    // What one log time should lead to. The limits for modify and delete differ, so the two are
    // expected separately.
    struct Case {
        std::int64_t createdAt;
        bool modifyReported;
        bool deleteReported;
    };
    ChangeData modify;
    modify.Set("type", "modify");
    ChangeData remove;
    remove.Set("type", "delete");
    // Times are in milliseconds and each limit is tried at its last lenient value and one
    // millisecond later. At 1598659200001 a modify is already reported while a delete still
    // passes; from 1606780800001 both are reported.
    for (const Case& c : std::vector<Case>{{1598659200000, false, false}, // 2020-08-29
                                           {1598659200001, true, false},
                                           {1606780800000, true, false}, // 2020-12-01
                                           {1606780800001, true, true}}) {
        Log log = LogScene::MakeLog(0, {});
        log.created_at = c.createdAt;
        // Reports pile up over the cases, so only the growth since this count is compared.
        std::size_t before = scene.env.Reports().size();
        models.ProcessModify(modify, &log, ModelManager::ModifyScope::all);
        EXPECT_EQ(scene.env.Reports().size(), before + (c.modifyReported ? 1 : 0)) << c.createdAt;
        before = scene.env.Reports().size();
        models.ProcessDelete(&log, remove);
        EXPECT_EQ(scene.env.Reports().size(), before + (c.deleteReported ? 1 : 0)) << c.createdAt;
    }
    EXPECT_EQ(scene.env.Reports().back(), "entity_id not found in delete change");
}

TEST_F(ModelManagerTest, AChangeOfModelKeepsTheThingsClassAndTakesTheNewTemplatesLook) {
    scene.UseCatalogue();
    models.ProcessPlace(LogScene::Place("gob", "goblin"));
    models.ProcessPlace(LogScene::Place("box", "chest"));
    models.ProcessModify(LogScene::Modify("gob", "model", "barrel"), nullptr, ModelManager::ModifyScope::all);
    Entity& goblin = *models.GetEntity("gob");
    // The class made at placing survives the new model: a goblin that looks like a barrel is still
    // a creature.
    EXPECT_NE(dynamic_cast<Character*>(&goblin), nullptr);
    EXPECT_EQ(goblin.model, "barrel");
    ASSERT_EQ(goblin.renderers.size(), 1u);
    EXPECT_EQ(goblin.renderers[0]->sharedMaterials.size(), 2u);

    // A rock's class is no plain entity's; a chest turned into a rock stays a plain entity.
    models.ProcessModify(LogScene::Modify("box", "model", "rock"), nullptr, ModelManager::ModifyScope::all);
    Entity& box = *models.GetEntity("box");
    // typeid compares the exact class. A dynamic_cast to Entity would also succeed for a derived
    // class and prove nothing.
    EXPECT_EQ(typeid(box), typeid(Entity));
    EXPECT_EQ(box.model, "rock");
    EXPECT_EQ(box.obstructionType, ObstructionType::obstruct);
}

TEST_F(ModelManagerTest, PrepMakesASavedThingOnItsFirstModelWithoutItsOtherKeys) {
    scene.UseCatalogue();
    ChangeData saved = LogScene::Place("r", "barrel");
    saved.RemoveKeys({"type"});
    // The two model keys disagree on purpose. Prep follows original_model, so the result is a rock
    // of the rock's class and not a barrel; the later look is not applied here.
    saved.Set("original_model", "rock");
    saved.Set("hp", 9);
    Entity* made = models.Prep(saved);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(models.GetEntity("r"), made);
    EXPECT_NE(dynamic_cast<VariableMeshEntity*>(made), nullptr);
    EXPECT_EQ(made->model, "rock");
    // A new thing starts at full hit points, whatever the record says.
    EXPECT_EQ(made->hp, made->HPMax());
    EXPECT_NE(made->hp, 9);
    // The id is registered by the first call, so the same record now gives null and a report.
    EXPECT_EQ(models.Prep(saved), nullptr);
    // The id r is still taken, yet the report is about the missing model: that check comes before
    // the one for a duplicate id.
    saved.RemoveKeys({"original_model", "model"});
    EXPECT_EQ(models.Prep(saved), nullptr);
    // Now id and model are both missing and only the id is reported, so the id is checked first of
    // the three.
    saved.RemoveKeys({"entity_id"});
    EXPECT_EQ(models.Prep(saved), nullptr);
    EXPECT_EQ(scene.env.Reports(),
              (std::vector<std::string>{"Entity r already exists.", "model was not specified",
                                        "entity_id was not specified"}));
}

TEST_F(ModelManagerTest, OnlyTemplatesWhoseThingsMayChangeModelAreOffered) {
    scene.UseCatalogue();
    std::vector<std::string> offered;
    for (const ModelTemplate* each : models.ChangableModels()) {
        offered.push_back(each->model);
    }
    // Every catalogue model in its order but the rock of variable mesh, the coin and the arrows of
    // stack meshes and the map's tiles; the catalogue's goblin takes the place of the scene's.
    std::vector<std::string> expected{"goblin"};
    for (const auto& each : LogScene::Catalogue().models) {
        // The goblin is skipped here because it already stands at the front of the expected list.
        if (each->model != "rock" && each->model != "coin" && each->model != "arrows" &&
            each->model != "goblin" && !each->category.starts_with("tiles/")) {
            expected.push_back(each->model);
        }
    }
    EXPECT_EQ(offered, expected);
    // The start is also spelled out by hand, so the order does not rest only on a list computed
    // from the same catalogue.
    EXPECT_EQ(
        std::vector<std::string>(offered.begin(), offered.begin() + 7),
        (std::vector<std::string>{"goblin", "chest", "barrel", "backpack", "pouch", "potion", "table"}));
}

TEST_F(ModelManagerTest, ANewIdIsDrawnAgainWhileItIsRegisteredOrWasHandedOutBefore) {
    testing::ScriptedRandom random;
    models.ProcessPlace(LogScene::Place("100000000", "chest"));
    // The first call draws 100000000, which is registered, and settles on 412345678. The second
    // draws 412345678 again, refuses it as handed out although nothing was ever placed under it,
    // and returns 999999998.
    random.QueueInts({100000000, 412345678, 412345678, 999999998});
    EXPECT_EQ(models.GetNewId(), "412345678");
    EXPECT_EQ(models.GetNewId(), "999999998");
    // A thing about to be placed takes its id from the registry.
    random.QueueInts({412345678, 555555555});
    Entity& loose = scene.env.scene.Create<Entity>("Loose");
    // A thing counts as instantiated only once it has its id, which SetId draws from the same
    // registry: 412345678 is refused again and 555555555 taken.
    EXPECT_FALSE(loose.Instantiated());
    loose.SetId();
    EXPECT_EQ(loose.id, "555555555");
    EXPECT_TRUE(loose.Instantiated());
    // Three ids cost two draws each, six in all, and every draw asked for the same bounds, which
    // give ids of nine digits.
    EXPECT_EQ(random.Draws(), (std::vector<testing::ScriptedRandom::Draw>(
                                  6, testing::ScriptedRandom::IntDraw{100000000, 999999999})));
    // Closing the game forgets the entities, not the ids handed out.
    models.Clear();
    // With the registry emptied, 100000000 is free at once. The next call still refuses 412345678
    // and 555555555, as both were handed out, and ends at 700000000.
    random.QueueInts({100000000, 412345678, 555555555, 700000000});
    EXPECT_EQ(models.GetNewId(), "100000000") << "registered before, never handed out";
    EXPECT_EQ(models.GetNewId(), "700000000");
}

TEST_F(ModelManagerTest, AModelIsFoundInAnyLetterCaseAndTheThingKeepsTheNameAsWritten) {
    auto goblin = LogScene::PlainTemplate("Goblin", "TestCreature");
    goblin->defaultName = "Goblin";
    goblin->hpMax = 7;
    models.AddTemplate(goblin);
    // Names that differ only in letter case share one entry, so adding Goblin replaces goblin
    // instead of standing beside it.
    EXPECT_EQ(models.GetTemplate("goblin"), goblin.get()) << "the plain goblin is replaced";
    models.ProcessPlace(LogScene::Place("gob", "GOBLIN"));
    Entity& placed = *models.GetEntity("gob");
    EXPECT_EQ(placed.model, "GOBLIN");
    // The shown name comes from the template's default name, not from the model as the record
    // wrote it.
    EXPECT_EQ(placed.Name(), "Goblin");
    // New things start at the template's maximum.
    EXPECT_EQ(placed.hp, 7);
    EXPECT_EQ(placed.Layer(), "Entities");

    // Without a template the default entity stands in, the name as written kept.
    models.defaultEntity = "chest";
    models.ProcessPlace(LogScene::Place("orb", "Crystal"));
    EXPECT_EQ(models.GetEntity("orb")->model, "Crystal");
    EXPECT_EQ(scene.env.Reports().back(), "model not found: Crystal");
    // A missing model goes to the reports but not to the crash reporter.
    EXPECT_TRUE(scene.env.crashReporter.Messages().empty());
    // A tile's model names no entity: the default entity stands in for it too.
    models.AddTemplate(LogScene::PlainTemplate("flagstone", "MapPiece"));
    models.ProcessPlace(LogScene::Place("slab", "flagstone"));
    const Entity* slab = models.GetEntity("slab");
    ASSERT_NE(slab, nullptr);
    EXPECT_EQ(typeid(*slab), typeid(Entity));
    EXPECT_EQ(scene.env.Reports().back(), "model not found: flagstone");

    auto unnamed = LogScene::PlainTemplate("", "Entity");
    unnamed->defaultName = "Mystery";
    models.AddTemplate(unnamed);
    EXPECT_TRUE(scene.env.Logged("empty string as model name detected: Mystery", platform::LogKind::warning));
}

TEST_F(ModelManagerTest, ADeleteOfAnUnknownIdIsNotedAndStillToldToTheListeners) {
    std::vector<std::string> told;
    models.onEntityChange.Add([&](const std::string& id) { told.push_back("change " + id); });
    models.onEntityDestroyed.Add([&](const std::string& id) { told.push_back("destroyed " + id); });
    models.onEntityDestroyed.Add([&](const std::string& id) { told.push_back("second " + id); });
    ChangeData remove;
    remove.Set("type", "delete");
    remove.Set("entity_id", "ghost");
    models.ProcessDelete(nullptr, remove);
    // Change is told before destroyed, and the two destroyed listeners are called in the order
    // they were added.
    EXPECT_EQ(told, (std::vector<std::string>{"change ghost", "destroyed ghost", "second ghost"}));
    // Only a log line, and nothing in the reports: a delete of an unknown id is milder than a
    // modify of one, which is reported.
    EXPECT_EQ(scene.Logged("entity not found for deletion: ghost"), 1u);
    EXPECT_TRUE(scene.env.Reports().empty());
}

TEST_F(ModelManagerTest, DeepNestingAndAHolderLoopAreWalkedWithoutRecursion) {
    // Deep enough that a walk calling itself once per level would risk running out of stack.
    constexpr int depth = 100000;
    std::vector<Entity*> bags;
    bags.reserve(depth);
    for (int i = 0; i < depth; ++i) {
        bags.push_back(&scene.Make<Entity>("bag" + std::to_string(i), "bag"));
    }
    // From the innermost out, so that no holder has holders of its own yet.
    for (int i = depth - 1; i > 0; --i) {
        bags[static_cast<std::size_t>(i)]->SetParent(bags[static_cast<std::size_t>(i) - 1]);
    }
    // Position and map are set on the outermost bag alone. The area still yields all 100000, so
    // contents are found through their holder and not by a position of their own.
    bags[0]->SetPositionInt({2, 3});
    bags[0]->mapId = "0";
    EXPECT_EQ(models.EntitiesInArea({2, 3, 1, 1}, "0").size(), static_cast<std::size_t>(depth));
    EXPECT_TRUE(models.EntitiesInArea({2, 3, 1, 1}, "1").empty());
    EXPECT_TRUE(models.EntitiesInArea({3, 3, 1, 1}, "0").empty());
    models.DeleteEntity("bag0");
    EXPECT_EQ(models.Count(), 0u);
    scene.Frames(1);

    // Two holders holding each other, as a record refused today may once have made them.
    Entity& a = scene.Make<Entity>("a", "bag");
    Entity& b = scene.Make<Entity>("b", "bag");
    Entity& top = scene.Make<Entity>("top", "bag");
    // The loop is written into the child lists by hand. a lies in b, then b is pushed into a and a
    // into top, so a walk from top goes to a, to b and back to a.
    a.SetParent(&b);
    const_cast<std::vector<Entity*>&>(a.Children()).push_back(&b);
    const_cast<std::vector<Entity*>&>(top.Children()).push_back(&a);
    // Three and no more: the walk has to remember what it has visited, or it would count a and b
    // again or never end.
    EXPECT_EQ(models.EntitiesInArea(top.GenericEntity::RectInt(), top.mapId.Get()).size(), 3u);
    models.DeleteEntity("top");
    EXPECT_EQ(models.Count(), 0u);
}

TEST_F(ModelManagerTest, ARebuiltEntityIsTheOneTheOpenGameHoldsAndADeletedOneIsLetGo) {
    scene.UseCatalogue();
    PlayManager& play = scene.open.play;
    Indicator& active = scene.env.scene.Create<Indicator>("active");
    Indicator& turn = scene.env.scene.Create<Indicator>("turn");
    // Four places now come to point at the goblin: the active and the selected entity of the play
    // state and the targets of the two indicators. A rebuild has to move every one of them.
    play.activeIndicator = &active;
    play.turnIndicator = &turn;
    models.ProcessPlace(LogScene::Place("gob", "goblin"));
    Entity* old = models.GetEntity("gob");
    play.SetActiveEntity(old);
    play.selectedEntity = old;
    turn.Indicate(old);
    int activeChanges = 0;
    // Added after the goblin was made active, so the count covers the change of model alone.
    play.activeEntityChangedCallbacks.Add([&] { ++activeChanges; });

    models.ProcessModify(LogScene::Modify("gob", "model", "barrel"), nullptr, ModelManager::ModifyScope::all);
    scene.Frames(1);
    Entity* rebuilt = models.GetEntity("gob");
    // From here on old is only compared, never dereferenced, since a frame has run since the swap.
    ASSERT_NE(rebuilt, old);
    EXPECT_EQ(play.activeEntity, rebuilt);
    EXPECT_EQ(play.selectedEntity, rebuilt);
    EXPECT_EQ(active.Target(), rebuilt);
    EXPECT_EQ(turn.Target(), rebuilt);
    EXPECT_EQ(activeChanges, 1);

    ChangeData remove;
    remove.Set("type", "delete");
    remove.Set("entity_id", "gob");
    models.ProcessDelete(nullptr, remove);
    // The pointers are null as soon as ProcessDelete returns, before the next frame runs.
    EXPECT_EQ(play.activeEntity, nullptr);
    EXPECT_EQ(play.selectedEntity, nullptr);
    EXPECT_EQ(active.Target(), nullptr);
    EXPECT_EQ(turn.Target(), nullptr);
    scene.Frames(1);
}

TEST_F(ModelManagerTest, TheLookupsSortTheRegistryByClassOwnerAndName) {
    Player ann;
    ann.id = "ann";
    Player bob;
    bob.id = "bob";
    // The four things differ in class, side and owner, so that each lookup below has something to
    // leave out.
    auto& wolf = scene.Make<testing::TestCreature>("wolf", "Goblin");
    auto& hero = scene.Make<PlayerCharacter>("hero", "Goblin 2");
    auto& box = scene.Make<Entity>("box", "Box");
    auto& dog = scene.Make<testing::TestCreature>("dog", "Dog");
    hero.friendly = true;
    dog.friendly = true;
    hero.player = ann;
    box.player = bob;
    EXPECT_EQ(models.AllCreatures(), (std::vector<Character*>{&wolf, &hero, &dog}))
        << "in the order registered";
    EXPECT_EQ(models.Friendlies(), (std::vector<Character*>{&hero, &dog}));
    EXPECT_EQ(models.Enemies(), std::vector<Character*>{&wolf});
    EXPECT_EQ(models.PlayerCharacters(), std::vector<PlayerCharacter*>{&hero});
    // The box has an owner too but is no character, and the dog is a character without an owner.
    EXPECT_EQ(models.CharactersOwnedByPlayers(), std::vector<Character*>{&hero});
    EXPECT_EQ(models.EntityForPlayer(bob), &box);
    Player nobody;
    nobody.id = "carl";
    EXPECT_EQ(models.EntityForPlayer(nobody), nullptr);

    EXPECT_TRUE(models.NameTaken("Goblin 2"));
    // Names are compared with their letter case, unlike models, so goblin is free although a
    // Goblin exists.
    EXPECT_FALSE(models.NameTaken("goblin"));
    // Goblin and Goblin 2 are taken, so the number goes on to 3. A free name comes back unchanged;
    // wolf below is only an id and does not block Wolf.
    EXPECT_EQ(models.UniqueName("Goblin"), "Goblin 3");
    EXPECT_EQ(models.UniqueName("Wolf"), "Wolf");

    EXPECT_EQ(models.GetEntity<Character>("hero"), &hero);
    // An unknown id gives null without a report, while an entity of another class gives null and a
    // report, so the reports are checked between the two.
    EXPECT_EQ(models.GetEntity<Character>("nobody"), nullptr);
    EXPECT_TRUE(scene.env.Reports().empty());
    EXPECT_EQ(models.GetEntity<Character>("box"), nullptr);
    EXPECT_EQ(scene.env.Reports(),
              std::vector<std::string>{"expected Box - box to be a Character but was Entity"});

    // Four things are registered. The limit counts as exceeded once it is reached: 5 leaves room,
    // 4 does not.
    models.maxPlacedEntities = 5;
    EXPECT_FALSE(models.TooMany());
    models.maxPlacedEntities = 4;
    EXPECT_TRUE(models.TooMany());
}

TEST_F(ModelManagerTest, ThePalettesOfferTheirKindsOfTemplatesInOrderWithoutTheDeprecatedOnes) {
    const auto made = [&](const std::string& model, std::string_view className) {
        models.AddTemplate(LogScene::PlainTemplate(model, className));
    };
    made("hero", "PlayerCharacter");
    made("old chest", "Entity");
    made("signpost", "WorldMapEntity");
    made("flagstone", "MapPiece");
    made("road", "WorldMapPiece");
    made("wall", "SmartWall");
    // Deprecated names match in any letter case: Old Chest hides the template old chest.
    models.deprecatedModels = {"Old Chest", "wall"};
    const auto names = [](const std::vector<const ModelTemplate*>& list) {
        std::vector<std::string> all;
        for (const ModelTemplate* each : list) {
            all.push_back(each->model);
        }
        return all;
    };
    // The flag picks between the ordinary board and the world map, for things here and for map
    // pieces below. The player character's template is left to its own list.
    EXPECT_EQ(names(models.PlaceableModels(false)), (std::vector<std::string>{"goblin", "chest"}));
    EXPECT_EQ(names(models.PlaceableModels(true)), std::vector<std::string>{"signpost"});
    EXPECT_EQ(names(models.MapTemplates(false)), std::vector<std::string>{"flagstone"});
    EXPECT_EQ(names(models.MapTemplates(true)), std::vector<std::string>{"road"});
    EXPECT_EQ(names(models.PlayerCharacterModels()), std::vector<std::string>{"hero"});
    // Mixes things of both boards and the player character in the order they were added, without
    // map pieces and without the deprecated chest.
    EXPECT_EQ(names(models.ChangableModels()),
              (std::vector<std::string>{"goblin", "chest", "hero", "signpost"}));
}

TEST_F(ModelManagerTest, TheBoardsOwnLooksAreNotOffered) {
    auto look = LogScene::PlainTemplate("selection marker", "Entity");
    look->placeable = false;
    models.AddTemplate(look);
    // Makes sure the template is registered, so that its absence from the palette can only come
    // from the placeable flag.
    ASSERT_NE(models.GetTemplate("selection marker"), nullptr);
    EXPECT_EQ(std::ranges::count(models.PlaceableModels(false), look.get()), 0);
}

TEST_F(ModelManagerTest, ASavedGameRestoresTheThingsACreatureCarriesBeforeTheCreature) {
    scene.UseCatalogue();
    scene.WriteLogsFile({});
    scene.Connect();
    scene.logs.DoneRecieved();
    ChangeData dagger = LogScene::Place("knife", "dagger");
    dagger.Set("parent_id", "hero");
    // Within the log the hero comes first, as the dagger names it as parent, and the equip comes
    // last, as it names the dagger.
    scene.logs.LogsRecieved({LogScene::MakeLog(
        0, {LogScene::Place("hero", "adventurer"), dagger, LogScene::Modify("hero", "equip", "knife")})});
    scene.Frames(3);
    // Reads the equipment anew at each call. Reopening the game makes the things again, so a
    // pointer to the hero must not be kept across it.
    const auto equipped = [&] {
        std::vector<std::string> ids;
        if (const auto* hero = models.GetEntity<PlayerCharacter>("hero")) {
            for (const Entity* item : hero->equipment) {
                ids.push_back(item->id);
            }
        }
        return ids;
    };
    ASSERT_EQ(equipped(), std::vector<std::string>{"knife"});
    // The hero's record comes first in the snapshot and names the dagger it wears.
    ASSERT_EQ(Ids(), (std::vector<std::string>{"hero", "knife"}));

    // When the hero's record is applied, the dagger is back in its hands.
    std::vector<std::string> applied;
    // Notes at each notice whether the knife lies with the hero at that moment, which the final
    // state alone would not show.
    models.onEntityChange.Add([&](const std::string& id) {
        const Entity* knife = models.GetEntity("knife");
        applied.push_back(id +
                          (knife && knife->Parent() && knife->Parent()->id == "hero" ? " held" : " loose"));
    });
    scene.Reopen();
    scene.Frames(2);
    // The knife is told first although the snapshot lists the hero first, and it is already held
    // by then. The hero's own record, which names its equipment, therefore finds the dagger in
    // place.
    EXPECT_EQ(applied, (std::vector<std::string>{"knife held", "hero held"}));
    EXPECT_EQ(equipped(), std::vector<std::string>{"knife"});
    EXPECT_EQ(models.GetEntity("knife")->Parent(), models.GetEntity("hero"));
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(scene.env.Reports().empty()) << scene.env.Reports().front();
}

TEST_F(ModelManagerTest, ACreaturesTokenCoversItsFootprintAsItsSizeChanges) {
    scene.UseCatalogue();
    ChangeData place = LogScene::Place("hero", "adventurer");
    place.Set("size", "large");
    models.ProcessPlace(place);
    const auto tokenScale = [&] {
        // The qualified call asks for the scene object's parts; Entity has a Children of its own
        // that lists the things it holds.
        for (const engine::SceneObject* part : models.GetEntity("hero")->engine::SceneObject::Children()) {
            if (part->Name() == "token") {
                return part->transform.scale.Get();
            }
        }
        // A missing token gives 0, which none of the sizes below expects, so it shows up as a
        // failure.
        return 0.0f;
    };
    EXPECT_EQ(tokenScale(), 2);
    models.ProcessModify(LogScene::Modify("hero", "size", "huge"), nullptr, ModelManager::ModifyScope::all);
    EXPECT_EQ(tokenScale(), 3);
    models.ProcessModify(LogScene::Modify("hero", "size", "tiny"), nullptr, ModelManager::ModifyScope::all);
    // Tiny does not shrink the token below 1: large covers 2, huge 3, and the smallest size still
    // a full 1.
    EXPECT_EQ(tokenScale(), 1);
}

TEST_F(ModelManagerTest, EntitiesInRangeLeaveOutTheEntityItselfAndOtherMaps) {
    for (const auto& [id, x] :
         std::vector<std::pair<std::string, int>>{{"a", 0}, {"b", 1}, {"c", 3}, {"d", 1}}) {
        ChangeData place = LogScene::Place(id, "chest");
        place.Set("position", engine::Vector2Int(x, 0));
        models.ProcessPlace(place);
    }
    // d stands at the same x as b, so the other map is the only thing that can keep it out of the
    // results.
    models.GetEntity("d")->mapId = "7";
    EXPECT_EQ(models.EntitiesInRange(*models.GetEntity("a"), 1), std::vector<Entity*>{models.GetEntity("b")});
    // The range includes its end: from b at 1, a is 1 away and c at 3 is exactly 2 away. From a
    // with range 1, c is too far.
    EXPECT_EQ(models.EntitiesInRange(*models.GetEntity("b"), 2),
              (std::vector<Entity*>{models.GetEntity("a"), models.GetEntity("c")}));
    // Adjacent leaves out c, two steps away, and d, which shares b's position on another map.
    EXPECT_EQ(models.GetEntity("b")->Adjacent(), std::vector<Entity*>{models.GetEntity("a")});
}

} // namespace
} // namespace talemoot
