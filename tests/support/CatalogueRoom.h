#pragma once

#include "rules/SaveableBehaviour.h"
#include "screens/common/FlashView.h"
#include "support/LogScene.h"
#include "support/Records.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace talemoot::testing {

// Ann's character, "Hero", on the start map among things the catalogue places.
class CatalogueRoom : public ::testing::Test {
protected:
    CatalogueRoom() {
        scene.UseCatalogue();
        hero.SetName("Hero");
        hero.mapId = "0";
        hero.hp = hero.newHp = 30;
    }

    // A new thing of the catalogue's model, registered, on the square.
    Entity& Place(const std::string& model, engine::Vector2Int square = {1, 0}) {
        const std::string id = "20000000" + std::to_string(++placed);
        scene.open.models.ProcessPlace(LogScene::Place(id, model));
        Entity& thing = *scene.open.models.GetEntity(id);
        thing.SetPositionInt(square);
        return thing;
    }
    // The part of type T the thing has; a thing without one ends the test.
    template <typename T> static T& PartOf(Entity& thing) {
        T* found = SaveableBehaviour::PartOf<T>(thing);
        if (!found) {
            throw std::logic_error("no such part on " + thing.model);
        }
        return *found;
    }
    // Signed in as Ann, acting for the hero.
    void ActAsAnn() {
        scene.open.SignInAs(scene.open.ann);
        scene.open.play.SetActiveEntity(&hero);
    }
    std::vector<std::string> Sent() const { return PendingRecordLines(scene.logs); }

    LogScene scene;
    FlashView& flash = scene.env.scene.Create<FlashView>();
    TestCreature& hero = scene.open.Place("100000001", scene.open.ann);
    int placed = 0;
};

} // namespace talemoot::testing
