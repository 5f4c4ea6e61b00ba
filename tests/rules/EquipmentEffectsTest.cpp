/*
 * Checks that enabling the component on a wielded item puts an instance of each effect template
 * under the wielding hand, and that disabling takes it away again. The fixture wires one torch
 * into a hero's right hand. The tests then call Enable, Disable and Clone directly and read the
 * outcome from the hand's children, the component's own instance list and the environment's
 * reports.
 */
#include "rules/EquipmentEffects.h"

#include "rules/Equipment.h"
#include "rules/PlayerCharacter.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

class EquipmentEffectsTest : public ::testing::Test {
protected:
    // The torch is tied to the hero by its parent, the equipment list and the right-hand slot. The
    // flame template is inactive, so an active instance later shows that Enable switched it on.
    EquipmentEffectsTest() {
        torch.SetParent(&hero);
        hero.equipment.push_back(&torch);
        hero.rightHandEquipment = &torch;
        hero.rightHandItem = &rightHand;
        rightHand.SetParent(&hero);
        engine::NodeTemplate flame;
        flame.name = "flame";
        flame.transform.localPosition = {0, 0.5f, 0};
        flame.active = false;
        effects.effects = {flame};
    }
    Strings Shown() const {
        Strings names;
        for (const engine::SceneObject* child : rightHand.Children()) {
            if (!child->Destroyed()) {
                names.push_back(child->Name());
            }
        }
        return names;
    }

    // Members are built in this order: the scene must exist before the objects, and the torch
    // before its component.
    testing::TestEnvironment env;
    PlayerCharacter& hero = env.scene.Create<PlayerCharacter>("Hero");
    engine::SceneObject& rightHand = env.scene.Create<engine::SceneObject>("item.r");
    Equipment& torch = env.scene.Create<Equipment>("Torch");
    EquipmentEffects& effects = torch.AddComponent<EquipmentEffects>();
};

TEST_F(EquipmentEffectsTest, EffectsShowOnTheWieldingHandAtTheirOwnPlaceAndNeverTwice) {
    effects.Enable();
    effects.Enable();
    EXPECT_EQ(Shown(), (Strings{"flame"}));
    ASSERT_EQ(effects.instances.size(), 1u);
    const engine::SceneObject& flame = *effects.instances.front();
    EXPECT_TRUE(flame.ActiveSelf());
    EXPECT_EQ(flame.transform.localPosition.Get(), (engine::Vector3{0, 0.5f, 0}));

    effects.Disable();
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(effects.instances.empty());
    EXPECT_TRUE(env.Reports().empty());

    // A copy for another item shows nothing of this one's.
    effects.Enable();
    // Cloned while one flame is live, so the empty list shows that instances stay behind while the
    // template goes along.
    const auto copy = effects.Clone();
    EXPECT_TRUE(static_cast<const EquipmentEffects&>(*copy).instances.empty());
    EXPECT_EQ(static_cast<const EquipmentEffects&>(*copy).effects.size(), 1u);
}

TEST_F(EquipmentEffectsTest, AnItemNotWieldedByAPlayerCharacterIsReportedAndShowsNothing) {
    // Each Enable fails at a different link: an empty slot under the hero, then no parent, then an
    // object without Equipment.
    hero.rightHandEquipment = nullptr;
    effects.Enable();
    torch.SetParent(nullptr);
    effects.Enable();
    engine::SceneObject& lamp = env.scene.Create<engine::SceneObject>("Lamp");
    lamp.AddComponent<EquipmentEffects>().Enable();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(env.Reports(), (Strings{"Slot null for EquipmentEffects: Torch",
                                      "playerCharacter not found for EquipmentEffects: Torch",
                                      "Equipment not found for EquipmentEffects: Lamp"}));
}

} // namespace
} // namespace talemoot
