/*
 * Opens the ability view on a Dodge and compares the name, kind and long description on the canvas
 * with the ability's own texts, then closes it. Show is static and finds the view in the scene, so
 * the view must be created and attached first.
 */
#include "sheets/SpecialInfoView.h"

#include "play/BasicActions.h"
#include "support/CatalogueRoom.h"
#include "support/PhoneCanvas.h"
#include "ui/Label.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

class SpecialInfoViewTest : public testing::CatalogueRoom {};

TEST_F(SpecialInfoViewTest, ShowsTheAbilitysNameKindAndLongDescriptionAsWritten) {
    testing::PhoneCanvas phone;
    // No view exists yet: the call shows nothing and leaves a report.
    SpecialInfoView::Show(Dodge(&hero));
    EXPECT_EQ(scene.env.Reports().back(), "no SpecialInfoView found");

    SpecialInfoView& view = scene.env.scene.Create<SpecialInfoView>();
    view.AttachView(phone.canvas);
    const Dodge dodge(&hero);
    SpecialInfoView::Show(dodge);
    const std::string content = "Canvas/SpecialInfoView/Panel/Body/Viewport/Content/";
    EXPECT_TRUE(phone.Visible(content + "Name"));
    EXPECT_EQ(phone.LabelText(content + "Name"), "Dodge");
    EXPECT_EQ(phone.LabelText(content + "Kind"), dodge.TypeString());
    // The description is optional, so this must hold before it is dereferenced below.
    ASSERT_TRUE(dodge.LongDescription());
    EXPECT_FALSE(dodge.LongDescription()->empty());
    EXPECT_EQ(phone.LabelText(content + "Description"), *dodge.LongDescription());

    ASSERT_TRUE(phone.canvas.Click("Canvas/SpecialInfoView/Panel/Buttons/Close"));
    EXPECT_FALSE(phone.Visible(content + "Name"));
}

} // namespace
} // namespace talemoot
