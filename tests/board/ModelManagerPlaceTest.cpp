/*
 * Checks the place records that the model manager writes for a new thing and for whatever comes
 * inside it. PlaceChange() adds the thing's own record to a list and then, for a model with an
 * equipment pack, goes through the pack's item texts, each of which adds further records with the
 * new id as their parent. The tests register small templates, run one or more calls against the
 * shared list and compare it in order. Nothing is applied to the board here: the records are the
 * result, and problems show up in the scene's reports.
 */
#include "board/ModelManager.h"
#include "board/ModelTemplate.h"
#include "rules/EquipmentPack.h"
#include "support/LogScene.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::LogScene;
using Strings = std::vector<std::string>;

// Templates made by Pack() and Item() go into the scene's manager, and the records gather in
// changes until a test clears it. Since ids are new on each run, Placed() turns them back into
// model names that can be compared.
class ModelManagerPlaceTest : public ::testing::Test {
protected:
    // A container template that comes with the item texts.
    void Pack(const std::string& model, Strings contents) {
        // Both halves are needed: the container flag and the pack component. One of the tests
        // switches the flag off to see the pack refused.
        auto made = LogScene::PlainTemplate(model, "Entity");
        made->container = true;
        auto pack = std::make_shared<EquipmentPack>();
        pack->startContents = std::move(contents);
        made->tree.components.push_back(pack);
        models.AddTemplate(made);
    }
    void Item(const std::string& model, int32_t hpMax) {
        auto made = LogScene::PlainTemplate(model, "Entity");
        made->hpMax = hpMax;
        models.AddTemplate(made);
    }
    // "model count parent" of each record; the parent's model stands for its id.
    Strings Placed() const {
        Strings placed;
        for (const ChangeData& change : changes) {
            const std::string parent = change.Get("parent_id").value_or("");
            // A parent outside the list, such as "pack-1", is shown as it is. A record without a
            // parent gives an empty last part, so a lone bag reads "bag - " with a space at the
            // end.
            const auto holder = std::ranges::find(
                changes, parent, [](const ChangeData& each) { return each.Get("entity_id").value_or(""); });
            // A missing count shows as "-", which keeps it apart from a count of 0.
            placed.push_back(change.Get("model").value_or("") + " " + change.Get("count").value_or("-") +
                             " " + (holder == changes.end() ? parent : holder->Get("model").value_or("")));
        }
        return placed;
    }

    LogScene scene;
    ModelManager& models = scene.open.models;
    std::vector<ChangeData> changes;
};

TEST_F(ModelManagerPlaceTest, APlaceRecordNamesTheModelANewIdItsHitPointsAndWhereItGoes) {
    Item("dagger", 3);
    scene.maps.DelayedLoad("0", true);
    ChangeData& placed = models.PlaceChange("dagger", std::nullopt, changes);
    // The id is copied out, as a later call adds to the same vector and may move its records.
    const std::string id = placed.Get("entity_id").value_or("");
    EXPECT_EQ(placed.ToString(), "{type:place, model:dagger, entity_id:" + id + ", hp:3, map_id:0}");
    EXPECT_EQ(id.size(), 9u);

    models.PlaceChange("chest", id, changes);
    // A thing with a parent carries parent_id and no map_id; one without a parent gets the map
    // instead.
    EXPECT_EQ(changes.back().Get("parent_id"), id);
    EXPECT_EQ(changes.back().Get("hp"), "1");
    EXPECT_EQ(changes.back().GetProp("map_id"), nullptr);
    EXPECT_NE(changes.back().Get("entity_id"), id);
    EXPECT_TRUE(scene.env.Reports().empty());
}

TEST_F(ModelManagerPlaceTest, AnUnknownModelIsReportedAndPlacesTheDefaultEntityWithOneHitPoint) {
    models.PlaceChange("crystal", std::string("bag-1"), changes);
    // With no default set the record keeps the unknown name; once a default is set, its name is
    // written but its hit points are not.
    EXPECT_EQ(changes.back().Get("model"), "crystal");
    Item("stand-in", 7);
    models.defaultEntity = "stand-in";
    models.PlaceChange("crystal", std::string("bag-1"), changes);
    EXPECT_EQ(changes.back().Get("model"), "stand-in");
    EXPECT_EQ(changes.back().Get("hp"), "1") << "not the stand-in's 7";
    // The same unknown name is reported on both calls, not just on the first.
    EXPECT_EQ(scene.env.Reports(), (Strings{"model not found: crystal", "model not found: crystal"}));
    EXPECT_EQ(scene.env.crashReporter.Messages().size(), 2u);
}

TEST_F(ModelManagerPlaceTest, AnItemTextWithACountSetsTheCountOfItsRecord) {
    Item("handaxe", 4);
    Item("arrows", 1);
    Item("torch", 1);
    // The number may stand inside the text: "a quiver of 20 arrows" gives model arrows, count 20.
    // Without a number no count is written, and one too large for an int32_t comes out as 0.
    for (const char* text : {"2 handaxe", "handaxe", "a quiver of 20 arrows", "99999999999 torch"}) {
        models.AddItem(text, std::string("pack-1"), changes);
    }
    EXPECT_EQ(Placed(),
              (Strings{"handaxe 2 pack-1", "handaxe - pack-1", "arrows 20 pack-1", "torch 0 pack-1"}));
}

TEST_F(ModelManagerPlaceTest, PackContentsFollowTheirPackAndPacksInsidePacksPlaceTheirsToo) {
    Item("torch", 1);
    Item("rations", 1);
    Pack("explorer's pack", {"10 torch", "pouch", "rations"});
    Pack("pouch", {"2 rations"});
    models.PlaceChange("explorer's pack", std::nullopt, changes);
    // Depth first: the pouch's rations are listed straight after the pouch, before the explorer's
    // own rations.
    EXPECT_EQ(Placed(), (Strings{"explorer's pack - ", "torch 10 explorer's pack", "pouch - explorer's pack",
                                 "rations 2 pouch", "rations - explorer's pack"}));
    EXPECT_TRUE(scene.env.Reports().empty());
}

TEST_F(ModelManagerPlaceTest, PacksNestFourDeepAndDeeperContentsAreReportedAndNotPlaced) {
    // A bag that holds a bag would go on without end. The limit leaves five records, the outer bag
    // and four inside one another, and a single report for the next.
    Pack("bag", {"bag"});
    models.PlaceChange("bag", std::nullopt, changes);
    EXPECT_EQ(Placed(), (Strings{"bag - ", "bag - bag", "bag - bag", "bag - bag", "bag - bag"}));
    EXPECT_EQ(scene.env.Reports(), (Strings{"pack contents nested too deep, not placed: bag"}));

    // The limit counts from each pack placed, not from the first.
    changes.clear();
    models.PlaceChange("bag", std::nullopt, changes);
    EXPECT_EQ(changes.size(), 5u);
}

TEST_F(ModelManagerPlaceTest, APackOnAThingThatIsNoContainerIsReportedAndPlacesNothing) {
    Pack("crate", {"torch"});
    // A changed copy is added under the same model name and takes the place of the first template.
    auto shut = std::make_shared<ModelTemplate>(*models.GetTemplate("crate"));
    shut->container = false;
    models.AddTemplate(shut);
    models.PlaceChange("crate", std::nullopt, changes);
    // The crate itself is still placed. Its torch was never registered here, and the lack of a
    // second report shows that the contents were not even looked up.
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(scene.env.Reports(), (Strings{"EquipmentPack is on a non container!"}));
}

TEST_F(ModelManagerPlaceTest, TheCataloguesPacksComeWithTheirContents) {
    scene.UseCatalogue();
    models.PlaceChange("explorer's pack", std::nullopt, changes);
    // The order is that of the pack's own list; the torches and rations carry a count of 10, the
    // other items none.
    EXPECT_EQ(Placed(), (Strings{"explorer's pack - ", "bedroll - explorer's pack",
                                 "mess kit - explorer's pack", "tinderbox - explorer's pack",
                                 "torch 10 explorer's pack", "rations 10 explorer's pack",
                                 "waterskin - explorer's pack", "hempen rope - explorer's pack"}));
    EXPECT_TRUE(scene.env.Reports().empty());
}

} // namespace
} // namespace talemoot
