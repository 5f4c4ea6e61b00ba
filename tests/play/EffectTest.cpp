/*
 * Follows an effect through its life: saved as text and rebuilt, added to a bearer, updated by id,
 * and ended together with its children. The registry calls AddEffect, UpdateEffect and
 * RemoveEffect act on the objects at once. AddChanges and RemoveChanges write records for such a
 * step instead, and mark the effect itself with its id, its bearer or its removal. Many tests
 * compare the order of records, since that order is part of what is promised.
 */
#include "play/Effect.h"

#include "play/EffectManager.h"
#include "rules/Entity.h"
#include "support/LogScene.h"
#include "util/StringExtensions.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::LogScene;
using Strings = std::vector<std::string>;

// An effect that notes its local hooks and adds a record of its own as it starts.
class Noting : public Effect {
public:
    std::string EffectName() const override { return "Noting"; }
    void OnAdd() override { notes.push_back("add " + id); }
    void OnRemove() override { notes.push_back("remove " + id); }
    // The record is marked with a type of its own, so that its place ahead of the add_effect
    // record can be seen.
    void OnEffectStart(std::vector<ChangeData>& changes) override {
        ChangeData start;
        start.Set("type", "start");
        changes.push_back(std::move(start));
    }
    // Static, so the notes outlive the effects that wrote them. The fixture empties the list
    // before each test.
    static inline Strings notes;
};

Strings Keys(const StringMap& map) {
    Strings keys;
    // Splitting at semicolons works only while no value contains one, as its tail would then be
    // listed as a key.
    for (const auto& pair : StringExtensions::Split(map.ToString(), ";")) {
        keys.push_back(pair.substr(0, pair.find(':')));
    }
    return keys;
}

// "type entity_id" and the effect key of each record, for reading an order at a glance.
Strings Listed(const std::vector<ChangeData>& changes) {
    Strings listed;
    for (const ChangeData& change : changes) {
        std::string line = change.Get("type").value_or("") + " " + change.Get("entity_id").value_or("");
        // Only removals add an effect id; a chat or delete line ends with the entity id.
        if (const auto removed = change.Get("remove_effect")) {
            line += " " + *removed;
        }
        listed.push_back(line);
    }
    return listed;
}

class EffectTest : public ::testing::Test {
protected:
    EffectTest() { Noting::notes.clear(); }

    // Makes an entity with its id and map in place before it is registered. The id may be empty,
    // which one test uses for a bearer that cannot take an effect.
    Entity& Bearer(const std::string& id) {
        Entity& entity = scene.env.scene.Create<Entity>("Bearer " + id);
        entity.id = id;
        entity.mapId = "0";
        scene.open.models.Register(entity);
        return entity;
    }
    static std::unique_ptr<Effect> Plain(const std::string& id, const std::string& name = "Dazed") {
        auto effect = std::make_unique<Effect>();
        effect->id = id;
        effect->name = name;
        return effect;
    }
    Strings Reports() const { return scene.env.Reports(); }

    LogScene scene;
    // A reference into the scene, so it has to be declared after it.
    EffectManager& effects = scene.open.effects;
};

TEST_F(EffectTest, SaveWritesItsKeysInOrderAndGetRebuildsTheSameText) {
    Effect bare;
    bare.id = "100000001";
    bare.name = "Dazed";
    // The bare effect has no save difficulty, and the flag does not appear in the text below. The
    // full effect has a difficulty and does write it. Description, the two other flags and the
    // entity list are written even when empty or false.
    bare.saveAtEndOfTurn = true;
    EXPECT_EQ(bare.Save().ToString(),
              "id:100000001;name:Dazed;description:;effectName:Effect;message_on_end:False;"
              "delete_when_children_gone:False;temp_entity_ids:");
    // An empty value has to read as an empty list, not as a list holding one empty id.
    EXPECT_TRUE(EffectManager::Get(bare.Save())->temporaryEntityIds.empty());

    // Every optional field is set here, so that the complete order of the keys shows.
    Effect full;
    full.id = "100000002";
    full.name = "Held";
    full.description = "Cannot move";
    full.totalDuration = 10;
    full.durationRemaining = 4;
    full.childEffectsIds = Strings{"200000001", "200000002"};
    full.saveDc = 13;
    full.saveType = AbilityType::Wisdom;
    full.saveAtEndOfTurn = true;
    full.saveAsAction = true;
    full.messageOnEnd = true;
    full.deleteWhenChildrenGone = true;
    full.temporaryEntityIds = {"web-1", "web-2"};
    const StringMap saved = full.Save();
    EXPECT_EQ(Keys(saved),
              (Strings{"id", "name", "description", "effectName", "totalDuration", "durationRemaining",
                       "childEffects", "save_dc", "save_type", "save_at_end_of_turn", "save_as_action",
                       "message_on_end", "delete_when_children_gone", "temp_entity_ids"}));
    EXPECT_EQ(saved.Get("save_type"), "Wisdom");
    EXPECT_EQ(saved.Get("temp_entity_ids"), "web-1,web-2");
    EXPECT_EQ(EffectManager::Get(saved)->Save(), saved);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(EffectTest, AnUnknownClassGivesAPlainEffectWithTheStoredFields) {
    StringMap map = Plain("100000003", "Blur")->Save();
    map.Set("effectName", "Shimmer");
    // Not a number: it is read as 0 with a report, and the key is then missing when the effect is
    // saved again.
    map.Set("durationRemaining", "soon");
    // The singular key is read as a list of one and written back under the plural key.
    map.Set("temp_entity_id", "cloud-1");
    // A key that the plain effect does not know is kept and written back after the known ones.
    map.Set("shimmer_strength", 4);
    const std::unique_ptr<Effect> effect = EffectManager::Get(map);
    EXPECT_FALSE(dynamic_cast<Noting*>(effect.get()));
    EXPECT_EQ(effect->name, "Blur");
    // It writes back the class and the keys of the newer version it came from.
    EXPECT_EQ(effect->EffectName(), "Shimmer");
    EXPECT_EQ(effect->Save().ToString(),
              "id:100000003;name:Blur;description:;effectName:Shimmer;message_on_end:False;"
              "delete_when_children_gone:False;temp_entity_ids:cloud-1;shimmer_strength:4");
    EXPECT_EQ(effect->durationRemaining, 0);
    EXPECT_EQ(effect->temporaryEntityIds, Strings{"cloud-1"});
    EXPECT_EQ(
        Reports(),
        (Strings{"Unknown effect name: Shimmer. This is likely caused by using an other version of the app.",
                 "int parse error: soon"}));
    // Only the number's report reaches the crash reporter.
    EXPECT_EQ(scene.env.crashReporter.Messages(), Strings{"int parse error: soon"});
}

TEST_F(EffectTest, TheRegistryAddsUpdatesAndRemovesByIdWithItsReports) {
    Entity& bearer = Bearer("ent-1");
    auto noting = std::make_unique<Noting>();
    noting->id = "100000004";
    // The bearer takes over ownership, so this reference is good only until the effect is replaced
    // further down.
    Effect& added = effects.AddEffect(bearer, std::move(noting));
    EXPECT_EQ(added.entity, &bearer);
    EXPECT_EQ(effects.Find("100000004"), &added);
    ASSERT_EQ(bearer.effects.size(), 1u);
    EXPECT_TRUE(bearer.HasEffect<Noting>());
    // The lookup goes by type and accepts a base class, so a Noting also counts as an Effect.
    EXPECT_TRUE(bearer.HasEffect<Effect>());

    StringMap update;
    update.Set("durationRemaining", 3);
    // This first update has no id, so it changes nothing and leaves a report.
    effects.UpdateEffect(update);
    update.Set("id", "100000004");
    effects.UpdateEffect(update);
    EXPECT_EQ(added.durationRemaining, 3);
    update.Set("id", "999999998");
    effects.UpdateEffect(update);
    effects.RemoveEffect(bearer, "999999998");
    // Ids that are not found are written to the log only and are missing from the reports compared
    // at the end.
    EXPECT_TRUE(scene.env.Logged("EffectManager.Update: not found: 999999998"));
    EXPECT_TRUE(scene.env.Logged("EffectManager.Remove: not found: 999999998"));

    // The same id on another bearer takes the registry's place; the old object is removed
    // from its bearer, so no effect is left that the registry does not know.
    Entity& other = Bearer("ent-2");
    effects.AddEffect(other, Plain("100000004"));
    EXPECT_EQ(effects.Find("100000004"), other.effects.front().get());
    EXPECT_TRUE(bearer.effects.empty());
    EXPECT_EQ(Noting::notes, (Strings{"add 100000004", "remove 100000004"}));
    // On the same bearer the new one takes the old one's place.
    effects.AddEffect(other, Plain("100000005"));
    effects.AddEffect(other, Plain("100000004", "Again"));
    ASSERT_EQ(other.effects.size(), 2u);
    // The effect with id 100000005 was added in between and still comes second, so a replacement
    // keeps its position.
    EXPECT_EQ(other.effects.front()->name, "Again");
    EXPECT_EQ(effects.Find("100000004"), other.effects.front().get());
    effects.RemoveEffect(other, "100000004");
    EXPECT_EQ(other.effects.size(), 1u);
    EXPECT_EQ(effects.Find("100000004"), nullptr);
    // One report for the update without an id and one for each of the two replacements. Of these,
    // only the missing id goes on to the crash reporter.
    EXPECT_EQ(Reports(), (Strings{"EffectManager.Update: no id specified for effect: durationRemaining:3",
                                  "Effect 100000004 already exists, replacing!",
                                  "Effect 100000004 already exists, replacing!"}));
    EXPECT_EQ(scene.env.crashReporter.Messages(),
              Strings{"EffectManager.Update: no id specified for effect: durationRemaining:3"});
}

TEST_F(EffectTest, ABearerThatGoesTakesItsEffectsOutOfTheRegistry) {
    Entity& bearer = Bearer("ent-1");
    effects.AddEffect(bearer, Plain("100000006"));
    bearer.Destroy();
    // The registry is looked at after a frame has run, so the test does not require the entry to
    // be gone at the moment of Destroy.
    scene.Frames(1);
    EXPECT_EQ(effects.Find("100000006"), nullptr);
    EXPECT_TRUE(effects.All().empty());
}

TEST_F(EffectTest, AddingGivesAnIdAndPutsTheStartRecordsFirst) {
    Entity& bearer = Bearer("ent-1");
    // Lives on the stack: AddChanges takes no ownership, it sets the bearer and the id and writes
    // records.
    Noting effect;
    std::vector<ChangeData> changes;
    effect.AddChanges(bearer, changes);
    EXPECT_EQ(effect.entity, &bearer);
    EXPECT_EQ(effect.id.size(), 9u);
    // This compares text, but with nine digits on both sides the order is the same as for numbers.
    EXPECT_GE(effect.id, "100000000");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].Get("type"), "start");
    // The saved text in the record already contains the new id, so the id has to be given before
    // the effect is written.
    EXPECT_EQ(changes[1].ToString(),
              "{entity_id:ent-1, type:modify, add_effect:" + effect.Save().ToString() + "}");

    const std::string id = effect.id;
    // An effect that has an id keeps it when it is added again.
    effect.AddChanges(bearer, changes);
    EXPECT_EQ(effect.id, id);
    Entity& unplaced = Bearer("");
    EXPECT_THROW(effect.AddChanges(unplaced, changes), std::invalid_argument);
}

TEST_F(EffectTest, EndingRemovesOnceThenEndsChildrenAndDeletesTemporaryEntities) {
    Entity& bearer = Bearer("ent-1");
    Entity& web = Bearer("web-1");
    web.mapId = "0";
    auto parent = Plain("100000010", "Concentrating");
    // The last child id has no effect behind it and gone-1 below has no entity. Both are passed
    // over without a record.
    parent->childEffectsIds = Strings{"100000011", "100000012", "100000019"};
    parent->temporaryEntityIds = {"web-1", "gone-1"};
    parent->messageOnEnd = true;
    Effect& concentrating = effects.AddEffect(bearer, std::move(parent));
    Effect& first = effects.AddEffect(bearer, Plain("100000011", "Held"));
    auto held = Plain("100000012", "Slowed");
    held->messageOnEnd = true;
    Effect& second = effects.AddEffect(bearer, std::move(held));

    std::vector<ChangeData> changes;
    concentrating.RemoveChanges(changes, false);
    // The second call adds nothing, because the first has marked the effect as removed. The list
    // below would otherwise hold everything twice.
    concentrating.RemoveChanges(changes, false);
    EXPECT_EQ(Listed(changes), (Strings{"modify ent-1 100000010", "chat ent-1", "modify ent-1 100000011",
                                        "modify ent-1 100000012", "chat ent-1", "delete web-1"}));
    EXPECT_EQ(changes[1].Get("message"), "is no longer affected by <i>Concentrating</i>");
    EXPECT_EQ(changes[1].Get("subject"), "Bearer ent-1");
    // The children are marked as well, although the bearer still holds the objects, since the
    // records were not applied.
    EXPECT_TRUE(first.Removed());
    EXPECT_TRUE(second.Removed());

    // Deleting the bearer posts no end message.
    changes.clear();
    auto silent = Plain("100000013", "Blessed");
    silent->messageOnEnd = true;
    effects.AddEffect(bearer, std::move(silent)).RemoveChanges(changes, true);
    EXPECT_EQ(Listed(changes), Strings{"modify ent-1 100000013"});
}

TEST_F(EffectTest, TheLastChildToEndEndsAParentThatWaitsForIt) {
    Entity& bearer = Bearer("ent-1");
    auto parent = Plain("100000020", "Concentrating");
    parent->childEffectsIds = Strings{"100000021", "100000022"};
    // With this flag the parent ends once none of its children is left. The first removal leaves
    // 100000022 standing, so the parent stays; the second takes it along.
    parent->deleteWhenChildrenGone = true;
    Effect& concentrating = effects.AddEffect(bearer, std::move(parent));
    Effect& first = effects.AddEffect(bearer, Plain("100000021"));
    Effect& second = effects.AddEffect(bearer, Plain("100000022"));

    std::vector<ChangeData> changes;
    first.RemoveChanges(changes, false);
    EXPECT_EQ(Listed(changes), Strings{"modify ent-1 100000021"});
    EXPECT_FALSE(concentrating.Removed());
    second.RemoveChanges(changes, false);
    // The list was not cleared, so it shows both steps. The parent comes after its last child and
    // does not end the children a second time.
    EXPECT_EQ(Listed(changes),
              (Strings{"modify ent-1 100000021", "modify ent-1 100000022", "modify ent-1 100000020"}));
}

TEST_F(EffectTest, RecordsCarryOneEffectOrAListOfThem) {
    ChangeData record;
    // A missing key gives a null pointer for a single effect and nullopt for a list.
    EXPECT_EQ(record.GetEffect("add_effect"), nullptr);
    EXPECT_EQ(record.GetEffects("effects"), std::nullopt);
    std::vector<std::unique_ptr<Effect>> list;
    record.Set("effects", list);
    // An empty list is written as a word, so that reading it back gives an empty list and not the
    // nullopt of a missing key.
    EXPECT_EQ(record.Get("effects"), "none");
    EXPECT_TRUE(record.GetEffects("effects")->empty());

    list.push_back(Plain("100000030", "Blessed"));
    list.push_back(Plain("100000031", "Bane"));
    record.Set("effects", list);
    // Effects are joined by two semicolons, because a single one already separates the keys inside
    // an effect.
    EXPECT_EQ(record.Get("effects"), list[0]->Save().ToString() + ";;" + list[1]->Save().ToString());
    const auto read = record.GetEffects("effects");
    ASSERT_EQ(read->size(), 2u);
    // Reading makes new objects, so they are compared by what they save and not by address.
    EXPECT_EQ((*read)[0]->Save(), list[0]->Save());
    EXPECT_EQ((*read)[1]->Save(), list[1]->Save());

    record.Set("add_effect", *list[1]);
    EXPECT_EQ(record.Get("add_effect"), list[1]->Save().ToString());
    EXPECT_EQ(record.GetEffect("add_effect")->name, "Bane");
    EXPECT_TRUE(Reports().empty());
}

} // namespace
} // namespace talemoot
