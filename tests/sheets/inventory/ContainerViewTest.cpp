#include "sheets/inventory/ContainerView.h"

#include "screens/common/ConfirmedActionView.h"
#include "support/CatalogueRoom.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

class ContainerViewTest : public testing::CatalogueRoom {};

TEST_F(ContainerViewTest, ShowingAContainerKeepsItAndTheBarsCancelForgetsIt) {
    ConfirmedActionView& bar = scene.env.scene.Create<ConfirmedActionView>();
    ContainerView& view = scene.env.scene.Create<ContainerView>();
    Entity& chest = Place("chest", {2, 2});
    chest.SetName("Chest <b>");
    view.Show(chest);
    EXPECT_EQ(view.container.Get(), &chest);
    EXPECT_TRUE(bar.Shown());
    EXPECT_EQ(bar.ActionText(), "Opened: Chest <b>");

    bar.CancelClick();
    EXPECT_EQ(view.container.Get(), nullptr);
    EXPECT_FALSE(bar.Shown());
}

} // namespace
} // namespace talemoot
