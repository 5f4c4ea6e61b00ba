/*
 * Runs the common life of a screen tree: owning and naming children, laying them out and reporting
 * what changed. Marks climb from a changed widget through its ancestors' below flags; Place and
 * TakeDrawChangesBelow later follow the flags down and clear them. NoticeChangesBelow has to come
 * before a layout, since edits to the public fields leave no mark until they are compared with the
 * seen copies. DispatchVisibility keeps its own record of what was shown and runs callbacks on a
 * change.
 */
#include "ui/Widget.h"

#include "ui/LayoutGroup.h"
#include "util/NumberText.h"

#include <algorithm>
#include <stdexcept>

namespace talemoot::ui {

namespace {

void CheckName(std::string_view name) {
    // FindDescendant splits paths at '/', so a child with one in its name could not be found by
    // its path.
    if (name.empty() || name.find('/') != std::string_view::npos) {
        throw std::invalid_argument("a widget name must be non-empty and without '/': " + std::string(name));
    }
}

float FittedSize(FitMode mode, float current, float minimum, float preferred) {
    switch (mode) {
    case FitMode::minSize:
        return minimum;
    case FitMode::preferredSize:
        return preferred;
    case FitMode::unconstrained:
        break;
    }
    return current;
}

} // namespace

Widget::~Widget() {
    onDestroyed.Run();
}

void Widget::SetActive(bool shown) {
    if (shown != active) {
        active = shown;
        // The parent's layout group leaves hidden children out.
        MarkLayoutChanged();
    }
}

bool Widget::IsActiveInHierarchy() const {
    for (const Widget* widget = this; widget != nullptr; widget = widget->parent) {
        if (!widget->active) {
            return false;
        }
    }
    return true;
}

std::string Widget::Path() const {
    if (parent == nullptr) {
        return name;
    }
    return parent->Path() + "/" + name;
}

Widget& Widget::AddChild(std::unique_ptr<Widget> child) {
    Widget& added = *child;
    // Copied first because the next call also moves the child away, and the order in which
    // arguments are set up is not fixed.
    const std::string childName = child->name;
    Adopt(std::move(child), childName);
    return added;
}

std::unique_ptr<Widget> Widget::TakeChild(const Widget& child) {
    const auto found =
        std::ranges::find_if(children, [&child](const auto& owned) { return owned.get() == &child; });
    if (found == children.end()) {
        return nullptr;
    }
    std::unique_ptr<Widget> taken = std::move(*found);
    children.erase(found);
    // Cleared so that later marks in the taken subtree no longer climb into this tree.
    taken->parent = nullptr;
    childrenChanged = true;
    MarkLayoutChanged();
    return taken;
}

void Widget::RemoveChild(const Widget& child) {
    if (std::erase_if(children, [&child](const auto& owned) { return owned.get() == &child; }) > 0) {
        childrenChanged = true;
        MarkLayoutChanged();
    }
}

Widget* Widget::FindDescendant(std::string_view relativePath) const {
    const std::size_t slash = relativePath.find('/');
    // For "Row/Label" this looks up "Row" and the call below goes on with "Label". Without a
    // slash, substr takes the whole path.
    Widget* child = Child(relativePath.substr(0, slash));
    if (child == nullptr || slash == std::string_view::npos) {
        return child;
    }
    return child->FindDescendant(relativePath.substr(slash + 1));
}

float Widget::PreferredWidth() const {
    // The minimum wins over the hint: a preferred width of 80 with a minimum of 100 gives 100.
    return std::max(sizeHints.preferredWidth.value_or(ContentWidth()), MinWidth());
}

float Widget::PreferredHeight(float width) const {
    return std::max(sizeHints.preferredHeight.value_or(ContentHeight(width)), MinHeight());
}

void Widget::LayoutIn(const Rect& parentRect) {
    // Sizes from the anchor spans rather than from the two corners, so that a child that fills its
    // parent gets the parent's size to the bit.
    const engine::Vector2 span = placement.anchorMax - placement.anchorMin;
    // In a parent at x 10 and 200 wide, anchors 0.5 to 1 with offsets 4 and -4 give x = 10 + 100 +
    // 4 = 114 and width = 100 - 4 - 4 = 92.
    Place(Fitted({parentRect.x + placement.anchorMin.x * parentRect.width + placement.offsetMin.x,
                  parentRect.y + placement.anchorMin.y * parentRect.height + placement.offsetMin.y,
                  span.x * parentRect.width + placement.offsetMax.x - placement.offsetMin.x,
                  span.y * parentRect.height + placement.offsetMax.y - placement.offsetMin.y}));
}

void Widget::Place(const Rect& newRect) {
    if (newRect == rect && !layoutChanged && !layoutChangedBelow) {
        return;
    }
    if (!(newRect == rect)) {
        rect = newRect;
        MarkDrawChanged();
    }
    // Cleared before the two calls below, so that a layout change marked during them is kept for
    // the next pass.
    layoutChanged = false;
    layoutChangedBelow = false;
    OnLayout();
    ArrangeChildren();
}

void Widget::MarkLayoutChanged() {
    layoutChanged = true;
    // The climb stops at the first ancestor already flagged, which relies on every ancestor above
    // it being flagged too. Clearing a flag without visiting the flagged children would break this
    // and hide later changes from the pass.
    for (Widget* above = parent; above != nullptr && !above->layoutChangedBelow; above = above->parent) {
        above->layoutChangedBelow = true;
    }
    MarkDrawChanged();
}

void Widget::MarkSubtreeLayoutChanged() {
    MarkLayoutChanged();
    for (const auto& child : children) {
        child->MarkSubtreeLayoutChanged();
    }
}

void Widget::MarkDrawChanged() {
    drawChanged = true;
    for (Widget* above = parent; above != nullptr && !above->drawChangedBelow; above = above->parent) {
        above->drawChangedBelow = true;
    }
}

void Widget::NoticeFieldChanges() {
    // A copy of the settings is compared, so a new group with equal settings looks unchanged here;
    // SetLayoutGroup marks the layout itself for that reason.
    const std::optional<LayoutSettings> group =
        layoutGroup ? std::optional<LayoutSettings>(*layoutGroup) : std::nullopt;
    // Not short-circuited: each comparison keeps what it saw.
    const bool placed = Changed(seenPlacement, placement);
    const bool sized = Changed(seenSizeHints, sizeHints);
    const bool fitted = Changed(seenFitter, fitter);
    const bool grouped = Changed(seenGroup, group);
    if (placed || sized || fitted || grouped) {
        MarkLayoutChanged();
    }
}

void Widget::NoticeChangesBelow() {
    NoticeFieldChanges();
    for (const auto& child : children) {
        child->NoticeChangesBelow();
    }
}

void Widget::TakeDrawChangesBelow(DrawChanges& into, bool insideChanged) {
    if (!drawChanged && !drawChangedBelow) {
        return;
    }
    into.widgetsChanged = into.widgetsChanged || childrenChanged;
    // A widget inside a changed one is not listed, since the outer one is drawn with its subtree.
    // The walk still goes down to clear the flags there.
    if (drawChanged && !insideChanged) {
        into.changed.push_back(this);
    }
    const bool inside = insideChanged || drawChanged;
    drawChanged = false;
    drawChangedBelow = false;
    childrenChanged = false;
    for (const auto& child : children) {
        child->TakeDrawChangesBelow(into, inside);
    }
}

void Widget::DispatchVisibility(bool parentVisible) {
    // Worked out once, before the callbacks: if one of them calls SetActive on this widget, the
    // next dispatch reports it.
    const bool visible = parentVisible && active;
    if (visible && !wasVisible) {
        wasVisible = true;
        if (!everActivated) {
            everActivated = true;
            onFirstActivated.Run();
        }
        onBecameVisible.Run();
    } else if (!visible && wasVisible) {
        wasVisible = false;
        onBecameHidden.Run();
    }
    wasVisible = visible;
    // By index: a callback may add or remove children.
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i]->DispatchVisibility(visible);
    }
}

const TextMetrics* Widget::Metrics() const {
    return parent != nullptr ? parent->Metrics() : nullptr;
}

void Widget::SetRootName(std::string_view rootName) {
    CheckName(rootName);
    name = rootName;
}

float Widget::ContentWidth() const {
    return layoutGroup ? layoutGroup->PreferredWidth(*this) : 0.0f;
}

float Widget::ContentHeight(float width) const {
    return layoutGroup ? layoutGroup->PreferredHeight(*this, width) : 0.0f;
}

void Widget::ArrangeChildren() {
    if (layoutGroup) {
        layoutGroup->Arrange(*this);
    }
    for (const auto& child : children) {
        // Hidden children are laid out here although the group skips them. Otherwise their flags
        // would stay set and stop a later climb before it reached this widget.
        if (!layoutGroup || !child->IsActive() || child->placement.ignoreLayout) {
            child->LayoutIn(rect);
        }
    }
}

void Widget::Adopt(std::unique_ptr<Widget> child, std::string_view childName) {
    CheckName(childName);
    child->name = UniqueChildName(childName);
    // Set before the mark below, which climbs through parent to tell the ancestors of the new
    // child.
    child->parent = this;
    children.push_back(std::move(child));
    childrenChanged = true;
    // The new subtree is laid out and drawn whole.
    children.back()->MarkLayoutChanged();
}

std::string Widget::UniqueChildName(std::string_view childName) const {
    std::string candidate{childName};
    // With "Row" and "Row#2" taken, a new "Row" becomes "Row#3".
    for (int32_t number = 2; Child(candidate) != nullptr; ++number) {
        candidate = std::string(childName) + "#" + NumberText::Format(number);
    }
    return candidate;
}

Widget* Widget::Child(std::string_view childName) const {
    for (const auto& child : children) {
        if (child->name == childName) {
            return child.get();
        }
    }
    return nullptr;
}

Rect Widget::Fitted(Rect anchored) const {
    if (placement.maxWidth && anchored.width > *placement.maxWidth) {
        // A span 300 wide at x 0 with a maximum of 200 moves to x 50. The fitter comes afterwards
        // and may still make the widget wider than the maximum.
        anchored.x += (anchored.width - *placement.maxWidth) / 2;
        anchored.width = *placement.maxWidth;
    }
    anchored.width = FittedSize(fitter.horizontalFit, anchored.width, MinWidth(), PreferredWidth());
    // The height is fitted last because the preferred height depends on the final width.
    anchored.height =
        FittedSize(fitter.verticalFit, anchored.height, MinHeight(), PreferredHeight(anchored.width));
    return anchored;
}

} // namespace talemoot::ui
