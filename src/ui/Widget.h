#pragma once

#include "engine/Vector.h"
#include "ui/ContentSizeFitter.h"
#include "ui/Geometry.h"
#include "ui/KeyInput.h"
#include "ui/LayoutGroup.h"
#include "util/CallbackList.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talemoot::ui {

class TextMetrics;
class Widget;

// Where a widget sits in its parent: anchors as fractions of the parent's rectangle ((0, 0) is its
// top-left corner), offsets added to the two anchored corners. The default fills the parent.
struct Placement {
    engine::Vector2 anchorMin{0, 0};
    engine::Vector2 anchorMax{1, 1};
    engine::Vector2 offsetMin{0, 0};
    engine::Vector2 offsetMax{0, 0};
    // The widest the anchors may make it: a wider span gives the widget this width in its middle.
    std::optional<float> maxWidth = std::nullopt;
    // Placed by these anchors even under a layout group, which leaves it out.
    bool ignoreLayout = false;

    friend bool operator==(const Placement&, const Placement&) = default;
};

// Sizes a widget asks of layout groups and fitters in place of its content's.
struct SizeHints {
    std::optional<float> minWidth;
    std::optional<float> minHeight;
    std::optional<float> preferredWidth;
    std::optional<float> preferredHeight;

    friend bool operator==(const SizeHints&, const SizeHints&) = default;
};

// What changed on screen since the renderer last asked (Canvas::TakeDrawChanges).
struct DrawChanges {
    // Widgets came or went: the whole tree is to be drawn again.
    bool widgetsChanged = false;
    // Otherwise the topmost widgets that changed, each to be drawn again with its subtree.
    std::vector<const Widget*> changed;
};

// A widget of the retained screen tree: a name, whether it is shown, the children it owns and the
// rectangle the last layout pass gave it.
//
// A layout pass lays out only what changed since the last one, and the renderer draws again only
// what changed since it last asked. Setters (text, visibility, children, scrolling) mark their
// change at once; the public fields (placement, sizes, looks) are compared with what the last pass
// saw, at its start.
class Widget {
public:
    explicit Widget(bool shown = true)
        : active{shown} {}
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    bool IsActive() const { return active; }
    void SetActive(bool shown);
    // Active, and so is every ancestor.
    bool IsActiveInHierarchy() const;

    const std::string& Name() const { return name; }
    // The names from the root down, joined by "/".
    std::string Path() const;
    Widget* Parent() const { return parent; }
    const std::vector<std::unique_ptr<Widget>>& Children() const { return children; }

    // Adds a child that this widget owns. A name a sibling already has gets "#2", "#3", ... so
    // that paths are unique; a widget keeps its name, and so its path, for its whole life.
    template <typename T = Widget, typename... Args> T& AddChild(std::string_view childName, Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *child;
        Adopt(std::move(child), childName);
        return added;
    }
    // Adds a child made elsewhere, with its subtree, under its own name (see TakeChild).
    Widget& AddChild(std::unique_ptr<Widget> child);
    void RemoveChild(const Widget& child);
    // Gives a child with its subtree away, for another parent to add; null when it is no child.
    std::unique_ptr<Widget> TakeChild(const Widget& child);
    // The descendant at a path relative to this widget ("Row/Label"), or null.
    Widget* FindDescendant(std::string_view relativePath) const;

    template <typename T> T& SetLayoutGroup() {
        auto group = std::make_unique<T>();
        T& set = *group;
        layoutGroup = std::move(group);
        MarkLayoutChanged();
        return set;
    }
    LayoutGroup* GetLayoutGroup() const { return layoutGroup.get(); }

    Placement placement;
    SizeHints sizeHints;
    // While shown, the canvas refuses user input to every widget drawn under this one (earlier in tree
    // order, outside its subtree); what is drawn over it, like a dialog, still takes input.
    bool blocksInput = false;
    // Offered each key that goes down while the widget is shown and takes input, before the frame
    // sees it (Canvas::PressKey); gives true when it used the key, which then reaches nothing else.
    std::function<bool(Key)> onKeyDown;
    ContentSizeFitter fitter;

    // Drags that start on the widget: the pointer's position in canvas units when the drag begins,
    // at each step and when it ends (Canvas::Drag). A widget without any of them takes no drag.
    CallbackList<engine::Vector2> onBeginDrag;
    CallbackList<engine::Vector2> onDrag;
    CallbackList<engine::Vector2> onEndDrag;
    bool TakesDrags() const { return !onBeginDrag.Empty() || !onDrag.Empty() || !onEndDrag.Empty(); }
    // A drag that ends over the widget (or over a widget under it that takes no drop) hands it the
    // dragged widget, before the dragged one hears that its drag ended.
    CallbackList<Widget&> onDrop;
    // Left out when the canvas looks for what lies under the pointer: a dragged widget sets it so
    // that the drop reaches what it is dragged over.
    bool passesPointer = false;
    // A window onto the board's own cameras (a palette strip): the board's pointer input takes the
    // presses here, whatever lies under it.
    bool showsBoard = false;

    // The rectangle of the last layout pass, in canvas units.
    const Rect& GetRect() const { return rect; }
    float PreferredWidth() const;
    float PreferredHeight(float width) const;
    float MinWidth() const { return sizeHints.minWidth.value_or(0.0f); }
    float MinHeight() const { return sizeHints.minHeight.value_or(0.0f); }

    // Lays the widget out by its placement in the parent's rectangle, then its subtree.
    void LayoutIn(const Rect& parentRect);
    // Gives the widget its rectangle (layout groups decide it) and lays out its subtree; a subtree
    // where nothing changed keeps its layout when its rectangle stays the same.
    void Place(const Rect& newRect);

    // Run by the canvas's frame update: once, the first time the widget is shown in an active
    // hierarchy, and then every time it becomes shown again.
    CallbackList<> onFirstActivated;
    CallbackList<> onBecameVisible;
    // Run by the frame update when a shown widget stops being shown (it or an ancestor was hidden).
    CallbackList<> onBecameHidden;
    // Run when the widget is destroyed, before its subtree: for holders of pointers into it that may
    // outlive the tree (an object of a scene torn down after its canvas).
    CallbackList<> onDestroyed;
    void DispatchVisibility(bool parentVisible);

    // The text metrics of the canvas this widget is in, or null outside a canvas.
    virtual const TextMetrics* Metrics() const;

protected:
    void SetRootName(std::string_view rootName);
    virtual float ContentWidth() const;
    virtual float ContentHeight(float width) const;
    // Runs once the widget's rectangle is final, before its children are laid out.
    virtual void OnLayout() {}
    virtual void ArrangeChildren();

    // The widget is to be laid out again (and drawn again), or only drawn again.
    void MarkLayoutChanged();
    void MarkDrawChanged();
    // The widget and every widget under it.
    void MarkSubtreeLayoutChanged();
    // Compares the widget's public fields with what the last call saw and marks what changed.
    // Widget kinds with fields of their own extend it.
    virtual void NoticeFieldChanges();
    // Keeps seen equal to current; true when it was not.
    template <typename T> static bool Changed(T& seen, const T& current) {
        if (seen == current) {
            return false;
        }
        seen = current;
        return true;
    }

    // NoticeFieldChanges over the subtree; a layout pass starts with it.
    void NoticeChangesBelow();
    // Hands what changed on screen in the subtree to the renderer and forgets it.
    void TakeDrawChangesBelow(DrawChanges& into, bool insideChanged);

private:
    void Adopt(std::unique_ptr<Widget> child, std::string_view childName);
    std::string UniqueChildName(std::string_view childName) const;
    Widget* Child(std::string_view childName) const;
    Rect Fitted(Rect anchored) const;

    bool active;
    bool wasVisible{false};
    bool everActivated{false};
    std::string name;
    Widget* parent{nullptr};
    std::vector<std::unique_ptr<Widget>> children;
    std::unique_ptr<LayoutGroup> layoutGroup;
    Rect rect;

    // A new widget is laid out and drawn in the next pass. The "below" flags lead the passes down to
    // the widgets that changed.
    bool layoutChanged{true};
    bool layoutChangedBelow{false};
    bool drawChanged{true};
    bool drawChangedBelow{false};
    bool childrenChanged{false};
    Placement seenPlacement;
    SizeHints seenSizeHints;
    ContentSizeFitter seenFitter;
    std::optional<LayoutSettings> seenGroup;
};

} // namespace talemoot::ui
