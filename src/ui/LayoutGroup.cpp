/*
 * Works out the sizes and places of a widget's children as a column, a row, or content above a
 * footer. Column and row settle widths first, because a child's height depends on its width; then
 * Distribute handles the direction the children follow each other in, and Across the other one.
 * Nothing is stored between calls: the preferred sizes and Arrange each ask the children again,
 * through the same rules, so that the size asked for matches what is laid out. Arrange reads the
 * owner's rectangle, which must be set by then.
 */
#include "ui/LayoutGroup.h"

#include "ui/Widget.h"

#include <algorithm>
#include <numeric>

namespace talemoot::ui {

namespace {

float Sum(const std::vector<float>& sizes) {
    return std::accumulate(sizes.begin(), sizes.end(), 0.0f);
}

float Largest(const std::vector<float>& sizes) {
    return sizes.empty() ? 0.0f : *std::max_element(sizes.begin(), sizes.end());
}

// Along the main axis: the children's sizes and the position of the first one. Expanding shares
// the free room out equally; otherwise the row as a whole is aligned in the room.
struct Run {
    std::vector<float> sizes;
    float start;
};

// Sizes 20 and 30 with a gap of 10 in a room of 100 leave 40 free. Expanding gives 40 and 50
// starting at 0; without it the sizes stay and a fraction of 0.5 starts them at 20.
Run Distribute(std::vector<float> sizes, float gaps, float room, bool expand, float alignFraction) {
    const float free = room - Sum(sizes) - gaps;
    if (expand && free > 0 && !sizes.empty()) {
        const float share = free / static_cast<float>(sizes.size());
        for (float& size : sizes) {
            size += share;
        }
        return {std::move(sizes), 0};
    }
    // The free room may be negative, as children are not shrunk to fit. The overflow then runs
    // past the end at fraction 0, past both ends equally at 0.5 and past the start at 1.
    return {std::move(sizes), free * alignFraction};
}

// Across the main axis: the child's size and its offset in the room.
std::pair<float, float> Across(float preferred, float minimum, float room, bool expand, float alignFraction) {
    // Expanding takes the room even when the child would prefer more, but never less than its
    // minimum. A minimum of 60 in a room of 50 gives size 60, and at fraction 0.5 an offset of -5.
    const float size = expand ? std::max(room, minimum) : preferred;
    return {size, (room - size) * alignFraction};
}

} // namespace

// Gives the children in their order, as pointers the owner still owns. Skipped children count for
// no gap either, so hiding one closes the space it took.
std::vector<Widget*> LayoutGroup::LaidOutChildren(const Widget& owner) {
    std::vector<Widget*> laidOut;
    for (const auto& child : owner.Children()) {
        if (child->IsActive() && !child->placement.ignoreLayout) {
            laidOut.push_back(child.get());
        }
    }
    return laidOut;
}

float LayoutGroup::Gaps(std::size_t count) const {
    // The check also keeps an unsigned count of 0 from wrapping round in count - 1. Three children
    // with a spacing of 8 have gaps of 16.
    return count > 1 ? spacing * static_cast<float>(count - 1) : 0.0f;
}

std::vector<float> VerticalLayoutGroup::ChildWidths(const std::vector<Widget*>& children,
                                                    float innerWidth) const {
    std::vector<float> widths;
    for (const Widget* child : children) {
        // Only the size is used here, so the fraction does not matter; Arrange aligns each child
        // itself.
        widths.push_back(
            Across(child->PreferredWidth(), child->MinWidth(), innerWidth, childForceExpandWidth, 0).first);
    }
    return widths;
}

float VerticalLayoutGroup::PreferredWidth(const Widget& owner) const {
    std::vector<float> widths;
    for (const Widget* child : LaidOutChildren(owner)) {
        widths.push_back(child->PreferredWidth());
    }
    return padding.left + Largest(widths) + padding.right;
}

float VerticalLayoutGroup::PreferredHeight(const Widget& owner, float width) const {
    const auto children = LaidOutChildren(owner);
    // The width includes the padding, which comes off before the children see it. Each height is
    // then asked for at the width that child will get, since wrapped text grows taller in less
    // room.
    const auto widths = ChildWidths(children, width - padding.left - padding.right);
    float height = padding.top + Gaps(children.size()) + padding.bottom;
    for (std::size_t i = 0; i < children.size(); ++i) {
        height += children[i]->PreferredHeight(widths[i]);
    }
    return height;
}

void VerticalLayoutGroup::Arrange(Widget& owner) const {
    const Rect& rect = owner.GetRect();
    const float innerWidth = rect.width - padding.left - padding.right;
    const float innerHeight = rect.height - padding.top - padding.bottom;
    const auto children = LaidOutChildren(owner);
    const auto widths = ChildWidths(children, innerWidth);
    std::vector<float> heights;
    for (std::size_t i = 0; i < children.size(); ++i) {
        heights.push_back(children[i]->PreferredHeight(widths[i]));
    }
    // The heights are moved away here; from now on the final ones are in run.sizes.
    const Run run = Distribute(std::move(heights), Gaps(children.size()), innerHeight, childForceExpandHeight,
                               VerticalFraction(childAlignment));
    float y = rect.y + padding.top + run.start;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Each child is aligned across the column by its own width; one that fills the inner width
        // gets no offset.
        const float x = rect.x + padding.left + (innerWidth - widths[i]) * HorizontalFraction(childAlignment);
        children[i]->Place({x, y, widths[i], run.sizes[i]});
        y += run.sizes[i] + spacing;
    }
}

std::vector<float> HorizontalLayoutGroup::ChildWidths(const std::vector<Widget*>& children,
                                                      float innerWidth) const {
    std::vector<float> widths;
    for (const Widget* child : children) {
        widths.push_back(child->PreferredWidth());
    }
    // The fraction affects only the start, which is dropped here. Sharing out the free room as
    // Arrange does makes PreferredHeight measure the children at their real widths.
    return Distribute(std::move(widths), Gaps(children.size()), innerWidth, childForceExpandWidth, 0).sizes;
}

float HorizontalLayoutGroup::PreferredWidth(const Widget& owner) const {
    const auto children = LaidOutChildren(owner);
    float width = padding.left + Gaps(children.size()) + padding.right;
    for (const Widget* child : children) {
        width += child->PreferredWidth();
    }
    return width;
}

float HorizontalLayoutGroup::PreferredHeight(const Widget& owner, float width) const {
    const auto children = LaidOutChildren(owner);
    const auto widths = ChildWidths(children, width - padding.left - padding.right);
    std::vector<float> heights;
    for (std::size_t i = 0; i < children.size(); ++i) {
        heights.push_back(children[i]->PreferredHeight(widths[i]));
    }
    // The children stand side by side, so the tallest one sets the height of the row.
    return padding.top + Largest(heights) + padding.bottom;
}

void HorizontalLayoutGroup::Arrange(Widget& owner) const {
    const Rect& rect = owner.GetRect();
    const float innerWidth = rect.width - padding.left - padding.right;
    const float innerHeight = rect.height - padding.top - padding.bottom;
    const auto children = LaidOutChildren(owner);
    std::vector<float> widths;
    for (const Widget* child : children) {
        widths.push_back(child->PreferredWidth());
    }
    // Distribute is called directly rather than through ChildWidths because the start of the row
    // is needed as well as the sizes.
    const Run run = Distribute(std::move(widths), Gaps(children.size()), innerWidth, childForceExpandWidth,
                               HorizontalFraction(childAlignment));
    float x = rect.x + padding.left + run.start;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Heights are asked for at the final widths, after any sharing out, and each child is
        // aligned in the row on its own.
        const auto [height, offset] =
            Across(children[i]->PreferredHeight(run.sizes[i]), children[i]->MinHeight(), innerHeight,
                   childForceExpandHeight, VerticalFraction(childAlignment));
        children[i]->Place({x, rect.y + padding.top + offset, run.sizes[i], height});
        x += run.sizes[i] + spacing;
    }
}

namespace {

// The footer is the last child, while it is shown; the rest are what lies above it.
Widget* FooterOf(const Widget& owner) {
    // Only the very last child can be the footer: while it is hidden there is none, and the child
    // before it does not take its place.
    const auto& children = owner.Children();
    return !children.empty() && children.back()->IsActive() ? children.back().get() : nullptr;
}

} // namespace

float FooterLayoutGroup::PreferredWidth(const Widget& owner) const {
    std::vector<float> widths;
    for (const Widget* child : LaidOutChildren(owner)) {
        widths.push_back(child->PreferredWidth());
    }
    return Largest(widths);
}

float FooterLayoutGroup::PreferredHeight(const Widget& owner, float width) const {
    const Widget* footer = FooterOf(owner);
    std::vector<float> above;
    for (const Widget* child : LaidOutChildren(owner)) {
        if (child != footer) {
            above.push_back(child->PreferredHeight(width));
        }
    }
    // The children above the footer share one area instead of following each other, so only the
    // tallest counts. Heights of 100 and 140 over a footer of 40 give 180.
    return Largest(above) + (footer != nullptr ? footer->PreferredHeight(width) : 0.0f);
}

void FooterLayoutGroup::Arrange(Widget& owner) const {
    const Rect& rect = owner.GetRect();
    Widget* footer = FooterOf(owner);
    float height = 0;
    if (footer != nullptr) {
        // A footer that wants more than the whole height gets just that height, which leaves the
        // others a height of 0.
        height = std::clamp(footer->PreferredHeight(rect.width), 0.0f, rect.height);
        footer->Place({rect.x, rect.yMax() - height, rect.width, height});
    }
    for (Widget* child : LaidOutChildren(owner)) {
        if (child != footer) {
            // Every other child gets the same rectangle, so several of them lie on top of each
            // other.
            child->Place({rect.x, rect.y, rect.width, rect.height - height});
        }
    }
}

} // namespace talemoot::ui
