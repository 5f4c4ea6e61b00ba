/*
 * Works on a copy of its own layout settings, adjusts that for width and height, and lets the
 * plain vertical group do the placing.
 */
#include "screens/common/ScreenColumn.h"

#include "ui/Widget.h"

#include <algorithm>

namespace talemoot {

float ScreenColumn::PreferredHeight(const ui::Widget& owner, float width) const {
    return Within(width).PreferredHeight(owner, width);
}

void ScreenColumn::Arrange(ui::Widget& owner) const {
    ui::VerticalLayoutGroup group = Within(owner.GetRect().width);
    if (fitHeight) {
        FitHeight(owner, group);
    }
    group.Arrange(owner);
}

ui::VerticalLayoutGroup ScreenColumn::Within(float width) const {
    // The layout settings alone; the width decides the side padding.
    ui::VerticalLayoutGroup group = *this;
    // With width 600, side paddings of 10 and maxWidth 340, each side gains (600 - 20 - 340) / 2 =
    // 120.
    const float side = std::max(0.0f, (width - padding.left - padding.right - maxWidth) / 2);
    group.padding.left += side;
    group.padding.right += side;
    return group;
}

void ScreenColumn::FitHeight(const ui::Widget& owner, ui::VerticalLayoutGroup& group) const {
    const ui::Rect& rect = owner.GetRect();
    const float room = rect.height - padding.top - padding.bottom;
    // Reads group by reference, so the second call measures with the closed-up spacing.
    const auto needed = [&] {
        return group.PreferredHeight(owner, rect.width) - padding.top - padding.bottom;
    };
    const std::size_t children = LaidOutChildren(owner).size();
    if (const float over = needed() - room; over > 0 && children > 1) {
        // 20 too much over 3 children takes 10 off each of the 2 gaps.
        group.spacing = std::max(minSpacing, spacing - over / static_cast<float>(children - 1));
    }
    const float wantedTop = std::max(0.0f, rect.height * topFraction - padding.top);
    group.padding.top += std::clamp(room - needed(), 0.0f, wantedTop);
}

} // namespace talemoot
