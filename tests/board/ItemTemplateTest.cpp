/*
 * Checks that the item fields of a catalogue entry reach the things made from it, and that an
 * entry with a wrong value is left out with a report. Small catalogues are read from text, a thing
 * is made from the template found by model name, and its members are compared with that text. The
 * last test goes through the shipped content instead and follows the item names in starting
 * equipment and packs back to catalogue models.
 */
#include "board/ItemTemplate.h"

#include "board/BoardContent.h"
#include "board/ModelCatalogue.h"
#include "board/ModelTemplate.h"
#include "engine/Renderer.h"
#include "platform/ContentFolder.h"
#include "rules/Armor.h"
#include "rules/CharacterClass.h"
#include "rules/CharacterClassManager.h"
#include "rules/EquipmentEffects.h"
#include "rules/EquipmentPack.h"
#include "rules/Shield.h"
#include "rules/StackableItem.h"
#include "rules/Weapon.h"
#include "support/LogScene.h"
#include "util/Regex.h"
#include "util/TextSplit.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::LogScene;
using Strings = std::vector<std::string>;

// A catalogue of a few items, each with the values only its kind has.
constexpr std::string_view items = R"json({
  "materials": [{"name": "Steel"}, {"name": "Flame"}],
  "meshes": [{"name": "stick", "primitive": "#Cylinder"}, {"name": "pile", "primitive": "#Cone"},
             {"name": "fire", "primitive": "#Cone"}],
  "models": [
    {"model": "longsword", "class": "Weapon", "item": {"numDamageDice": 1, "damageDiceSize": 8,
     "damageType": "Slashing", "type": "martial", "versatile": true, "versatileDiceSize": 10,
     "proficencyName": "longsword", "rightHandAttachRotation": [90, 0, 0]}},
    {"model": "chain mail", "class": "Armor", "item": {"ac": 16, "minStrength": 13, "type": "heavy"}},
    {"model": "shield", "class": "Shield", "item": {"ac": 2, "slot": "hands"}},
    {"model": "pack", "class": "Entity", "container": true, "pickup": true, "pack": ["2 torch", "rations"]},
    {"model": "torch", "class": "Equipment", "item": {"slot": "hands"},
     "effects": [{"name": "flame", "position": [0, 0.5, 0], "mesh": "fire", "materials": ["Flame"]}]},
    {"model": "coin", "class": "StackableItem", "renderers": [{"kind": "mesh", "mesh": "stick",
     "materials": ["Steel"]}], "stackMeshes": [{"min": 1, "max": 1, "mesh": "stick"},
     {"min": 2, "max": 100, "mesh": "pile"}]}
  ]
})json";

// The scene is where the things are made, so it has to last as long as the references a test holds
// to them.
class ItemTemplateTest : public ::testing::Test {
protected:
    // Finds the template by model name and makes a thing from it. The cast is to a reference, so a
    // thing of another class throws std::bad_cast and fails the test instead of giving null.
    template <typename T> T& Made(const ModelCatalogue& catalogue, std::string_view model) {
        const ModelTemplate* found = catalogue.Find(model);
        EXPECT_NE(found, nullptr) << model;
        return dynamic_cast<T&>(found->Make(scene.env.scene));
    }

    LogScene scene;
};

TEST_F(ItemTemplateTest, AnEntrysItemValuesGoToTheThingsMadeFromIt) {
    const ModelCatalogue catalogue = ModelCatalogue::Read(items);
    // Ends the test at the first sign of trouble, because a model that was left out could not be
    // made below. The problem is printed only on failure, when there is one.
    ASSERT_TRUE(catalogue.problems.empty()) << catalogue.problems.front();

    const Weapon& sword = Made<Weapon>(catalogue, "longsword");
    // One die of 8 gives "1d8", the versatile size of 10 adds "(1d10)", and the damage type closes
    // the text.
    EXPECT_EQ(sword.DamageString(0), "1d8 (1d10) Slashing");
    EXPECT_EQ(sword.type, Weapon::Type::martial);
    EXPECT_EQ(sword.ProficiencyName(), "longsword");
    EXPECT_EQ(sword.rightHandAttachRotation, (engine::Vector3{90, 0, 0}));
    // The entry names no slot; a weapon goes to the hands by itself.
    EXPECT_EQ(sword.slot, Equipment::Slot::hands);

    const Armor& mail = Made<Armor>(catalogue, "chain mail");
    // For this heavy armor the text is the bare number, with nothing added to it.
    EXPECT_EQ(mail.ACString(), "16");
    EXPECT_EQ(mail.minStrength, 13);
    const Shield& shield = Made<Shield>(catalogue, "shield");
    EXPECT_EQ(shield.ac, 2);
    EXPECT_EQ(shield.slot, Equipment::Slot::hands);

    const Entity& pack = Made<Entity>(catalogue, "pack");
    // Fatal, because the next line goes through the pointer.
    ASSERT_NE(pack.GetComponent<EquipmentPack>(), nullptr);
    // The contents are kept as written, count included; no things are made from them at this
    // point.
    EXPECT_EQ(pack.GetComponent<EquipmentPack>()->startContents, (Strings{"2 torch", "rations"}));

    const Equipment& torch = Made<Equipment>(catalogue, "torch");
    const auto* effects = torch.GetComponent<EquipmentEffects>();
    ASSERT_NE(effects, nullptr);
    ASSERT_EQ(effects->effects.size(), 1u);
    EXPECT_EQ(effects->effects[0].name, "flame");
    EXPECT_EQ(effects->effects[0].transform.localPosition.Get(), (engine::Vector3{0, 0.5f, 0}));
    // The template supplies the description of the flame, but making the torch does not yet create
    // an instance of it.
    EXPECT_TRUE(effects->instances.empty());

    StackableItem& coins = Made<StackableItem>(catalogue, "coin");
    ASSERT_EQ(coins.meshes.size(), 2u);
    ChangeData record;
    // 7 lies in the range from 2 to 100, which belongs to the pile; a count of 1 would choose the
    // stick. The mesh has to follow when a record changes the count.
    record.Set("count", 7);
    coins.UpdateProperties(record);
    EXPECT_EQ(coins.MF()->sharedMesh->name, "pile");
}

TEST_F(ItemTemplateTest, AValueThatDoesNotFitItsKindLeavesTheEntryOutWithAReport) {
    // The problem is the end of the expected message, starting at the field it is about.
    struct Case {
        std::string entry;
        std::string problem;
    };
    // Each entry has one fault: a field of another class, a value of the wrong kind, a word that
    // is no member, or a mesh or material list that does not fit. Fields are checked against the
    // entry's class, so "ac" is wrong for a weapon although armor and shields take it.
    const Case cases[] = {
        {R"({"model": "axe", "class": "Weapon", "item": {"ac": 2}})",
         "\"item\" has no field \"ac\" for class Weapon"},
        {R"({"model": "axe", "class": "Entity", "item": {"slot": "hands"}})",
         "\"item\" has no field \"slot\" for class Entity"},
        {R"({"model": "axe", "class": "Weapon", "item": {"damageDiceSize": "d8"}})",
         "\"damageDiceSize\" is not a whole number"},
        {R"({"model": "axe", "class": "Weapon", "item": {"damageType": "Cutting"}})",
         "\"damageType\" names no member"},
        {R"({"model": "coin", "class": "Entity", "stackMeshes": []})",
         "\"stackMeshes\" is only for class StackableItem"},
        {R"({"model": "coin", "class": "StackableItem", "stackMeshes": [{"min": 1, "max": 2, "mesh": "x"}]})",
         "\"mesh\" names no mesh \"x\""},
        {R"({"model": "torch", "class": "Equipment", "effects": [{"name": "flame", "mesh": "fire"}]})",
         "\"materials\" are not one for each part of mesh \"fire\""},
        {R"({"model": "pack", "class": "Entity", "pack": "torch"})", "\"pack\" is not a list"},
    };
    for (const Case& c : cases) {
        // Wraps the entry in a catalogue that has one mesh of one part and no materials. That
        // makes "fire" a mesh that exists and "x" one that does not, and leaves the torch's effect
        // one material short.
        const ModelCatalogue catalogue = ModelCatalogue::Read(
            R"({"materials": [], "meshes": [{"name": "fire", "primitive": "#Cone"}], "models": [)" + c.entry +
            "]}");
        EXPECT_TRUE(catalogue.models.empty()) << c.entry;
        // Fatal, because the next line reads the first problem. Just one is expected, so a fault
        // must not cause further reports.
        ASSERT_EQ(catalogue.problems.size(), 1u) << c.entry;
        // Compares the end alone, so the words in front of the problem are free to change.
        EXPECT_TRUE(catalogue.problems[0].ends_with(c.problem)) << catalogue.problems[0];
    }
}

TEST_F(ItemTemplateTest, EveryItemOfTheClassesStartingEquipmentAndOfEveryPackNamesACatalogueModel) {
    const ModelCatalogue& catalogue = LogScene::Catalogue();
    ASSERT_TRUE(catalogue.problems.empty()) << catalogue.problems.front();
    // Takes a leading count and its space, so "2 torch" becomes "torch". A name without a number
    // stays as it is.
    const Regex counted("^\\d+ ");
    // An item text without its count and the proficiency condition.
    const auto model = [&](std::string_view text) {
        // Works on a copy; the text as written is kept for the list of missing items. The
        // condition is cut by its length, so "longsword (if proficient)" leaves "longsword".
        std::string name = counted.ReplaceAll(text, "");
        if (name.ends_with(" (if proficient)")) {
            name.resize(name.size() - std::string_view(" (if proficient)").size());
        }
        return name;
    };
    Strings missing;
    std::size_t named = 0;
    // Collects the misses instead of failing at each one, so that a failure prints them all
    // together. The count tells how many texts were looked at.
    const auto check = [&](std::string_view text) {
        ++named;
        if (!catalogue.Find(model(text))) {
            missing.emplace_back(text);
        }
    };
    CharacterClassManager& classes = scene.env.scene.Create<CharacterClassManager>();
    for (const CharacterClass* characterClass : classes.all) {
        for (const auto& options : characterClass->startingEquipment) {
            for (const std::string& option : options) {
                // One option can grant several items divided by commas, and each of them has to be
                // found.
                for (const std::string_view item : SplitAt(option, ',')) {
                    check(item);
                }
            }
        }
    }
    std::size_t packs = 0;
    for (const auto& entry : catalogue.models) {
        // Reads the packs from the templates' own components, so no thing has to be made for this.
        for (const auto& component : entry->tree.components) {
            if (const auto* pack = dynamic_cast<const EquipmentPack*>(component.get())) {
                ++packs;
                for (const std::string& item : pack->startContents) {
                    check(item);
                }
            }
        }
    }
    // These counts prove that the loops went over real content, since an empty list would also
    // have nothing missing. Adding a class or a pack to the content means changing the number
    // here.
    EXPECT_EQ(classes.all.size(), 6u);
    EXPECT_EQ(packs, 7u);
    EXPECT_GT(named, 100u);
    EXPECT_EQ(missing, Strings{});
    // The board's stand-in for a model the catalogue lacks is itself a catalogue model.
    EXPECT_TRUE(catalogue.Find(BoardContent::Load(platform::ContentFolder() / "board.json").defaultEntity));
}

} // namespace
} // namespace talemoot
