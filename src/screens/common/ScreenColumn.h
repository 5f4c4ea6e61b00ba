#pragma once

#include "ui/LayoutGroup.h"

namespace talemoot {

// A screen's column of controls, one under another as a vertical layout group places them, kept to
// maxWidth and centred where the column is wider. With fitHeight set the column's rectangle is the
// room on the screen: the controls start topFraction down it, rise to the top padding where that
// keeps them on the screen, and close up to minSpacing where even that does not.
class ScreenColumn : public ui::VerticalLayoutGroup {
public:
    float maxWidth = 340;
    bool fitHeight = false;
    float topFraction = 0.12f;
    float minSpacing = 4;

    float PreferredHeight(const ui::Widget& owner, float width) const override;
    void Arrange(ui::Widget& owner) const override;

private:
    // The settings that place the controls in a column of the width.
    ui::VerticalLayoutGroup Within(float width) const;
    // The same, moved and closed up to fit the height.
    void FitHeight(const ui::Widget& owner, ui::VerticalLayoutGroup& group) const;
};

} // namespace talemoot
