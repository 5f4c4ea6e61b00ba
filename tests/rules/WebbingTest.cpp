/*
 * Sends damage through DamageResult at a webbing entity built from the catalogue, and reads the
 * list of changes that comes back, once for damage that leaves the entity alone and once for
 * damage that destroys it.
 */
#include "rules/Webbing.h"

#include "play/DamageResult.h"
#include "support/FlatRecords.h"
#include "support/LogScene.h"

#include <gtest/gtest.h>
#include <vector>

namespace talemoot {
namespace {

using testing::LogScene;

TEST(WebbingTest, FireBurnsWebbingAwayWhileBlowsPoisonAndTheMindLeaveIt) {
    LogScene scene;
    auto& webbing = dynamic_cast<Webbing&>(LogScene::Catalogue().Find("webbing")->Make(scene.env.scene));
    webbing.id = "200000001";
    EXPECT_EQ(webbing.HPMax(), 5);
    webbing.hp = webbing.newHp = 5;

    // The 6 points would exceed the 5 hit points, so an unchanged newHp shows that the type was
    // ignored, not that the blow was small.
    for (const DamageType type : {DamageType::Bludgeoning, DamageType::Poison, DamageType::Psychic}) {
        std::vector<ChangeData> changes;
        DamageResult(webbing, Damage(0, 6, 20, type), "Blow").AddChanges(changes);
        EXPECT_EQ(changes.size(), 1u) << "only the message";
        EXPECT_EQ(webbing.newHp, 5);
    }

    std::vector<ChangeData> changes;
    DamageResult(webbing, Damage(0, 6, 3, DamageType::Fire), "Fire Bolt").AddChanges(changes);
    ASSERT_EQ(changes.size(), 5u);
    EXPECT_EQ(changes[0].Get("message"), "took 6 Fire from <i>Fire Bolt</i>");
    // 6 fire damage against 5 hit points is written as 0, not -1.
    EXPECT_EQ(changes[1].Get("hp"), "0");
    EXPECT_EQ(testing::Flat(changes[2]), R"({"entity_id":"200000001","type":"delete"})");
    EXPECT_EQ(changes[3].Get("message"), "was destroyed.");
    EXPECT_FALSE(changes[3].Get("rolls"));
    EXPECT_EQ(changes[4].Get("trigger"), "hit");
}

} // namespace
} // namespace talemoot
