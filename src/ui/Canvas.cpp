/*
 * Runs a widget tree from its root: it scales pixels to canvas units, lays the tree out, and
 * routes user input to widgets. Input by path goes through FindShown, which combines Find with
 * TakesInput, so hidden or covered widgets are refused. Keys and drops have no path and instead
 * search the tree from the topmost widget down. Focus requests are held here until the renderer
 * collects them.
 */
#include "ui/Canvas.h"

#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ScrollView.h"
#include "ui/Slider.h"
#include "ui/TextField.h"
#include "ui/Toggle.h"

#include <stdexcept>
#include <utility>

namespace talemoot::ui {

Canvas::Canvas(const TextMetrics& textMetrics, std::string_view rootName)
    : metrics{textMetrics} {
    SetRootName(rootName);
}

void Canvas::SetScreenSize(float newWidthPixels, float newHeightPixels) {
    // Changed also stores the new value, so the single | matters: with || a new width would leave
    // the new height unstored.
    if (Changed(widthPixels, newWidthPixels) | Changed(heightPixels, newHeightPixels)) {
        RelayoutAll();
    }
}

void Canvas::SetScaleFactor(float scale) {
    // Written as a negation so that NaN is refused too. Size, SafeArea and KeyboardHeight divide
    // by this value.
    if (!(scale > 0)) {
        throw std::invalid_argument("the canvas scale factor must be above zero");
    }
    if (Changed(scaleFactor, scale)) {
        RelayoutAll();
    }
}

void Canvas::SetSafeAreaPixels(const Insets& pixels) {
    if (Changed(safeAreaPixels, pixels)) {
        RelayoutAll();
    }
}

void Canvas::SetKeyboardHeightPixels(float pixels) {
    if (Changed(keyboardHeightPixels, pixels)) {
        RelayoutAll();
    }
}

engine::Vector2 Canvas::Size() const {
    return {widthPixels / scaleFactor, heightPixels / scaleFactor};
}

Insets Canvas::SafeArea() const {
    return {safeAreaPixels.left / scaleFactor, safeAreaPixels.top / scaleFactor,
            safeAreaPixels.right / scaleFactor, safeAreaPixels.bottom / scaleFactor};
}

void Canvas::Layout() {
    NoticeChangesBelow();
    const engine::Vector2 size = Size();
    Place({0, 0, size.x, size.y});
}

void Canvas::Update() {
    // Runs before the layout, so what the callbacks change is placed in the same frame.
    DispatchVisibility(true);
    Layout();
}

DrawChanges Canvas::TakeDrawChanges() {
    DrawChanges changes;
    TakeDrawChangesBelow(changes, false);
    return changes;
}

Widget* Canvas::Find(std::string_view path) {
    if (path == Name()) {
        return this;
    }
    // The name must be followed by a slash: under a root "Canvas", "Canvas/A" looks up "A" while
    // "CanvasX/A" gives null. The size test keeps the index within the path.
    if (!path.starts_with(Name()) || path.size() <= Name().size() || path[Name().size()] != '/') {
        return nullptr;
    }
    return FindDescendant(path.substr(Name().size() + 1));
}

namespace {

// Whether a shown input blocker is drawn over the widget: one that comes after it in tree order (later
// widgets are drawn on top). The search runs in tree order over shown widgets; seen says whether the
// widget was passed already.
bool BlockerAfter(const Widget& node, const Widget& widget, bool& seen) {
    if (!node.IsActive()) {
        return false;
    }
    if (&node == &widget) {
        // From here on any shown blocker counts, including one inside the widget itself. Its
        // ancestors were visited before this point, so a blocking panel does not shut out its own
        // content.
        seen = true;
    } else if (seen && node.blocksInput) {
        return true;
    }
    for (const auto& child : node.Children()) {
        if (BlockerAfter(*child, widget, seen)) {
            return true;
        }
    }
    return false;
}

} // namespace

// Shown, and no shown input blocker drawn over it.
const Canvas* CanvasOf(const Widget& widget) {
    const Widget* top = &widget;
    while (top->Parent() != nullptr) {
        top = top->Parent();
    }
    return dynamic_cast<const Canvas*>(top);
}

Canvas* CanvasOf(Widget& widget) {
    // Only takes off the const added in this call; the tree was reached from a widget that is not
    // const.
    return const_cast<Canvas*>(CanvasOf(std::as_const(widget)));
}

bool Canvas::TakesInput(const Widget& widget) const {
    if (!widget.IsActiveInHierarchy()) {
        return false;
    }
    bool seen = false;
    return !BlockerAfter(*this, widget, seen);
}

template <typename T> T* Canvas::FindShown(std::string_view path) {
    auto* widget = dynamic_cast<T*>(Find(path));
    if (widget == nullptr || !TakesInput(*widget)) {
        return nullptr;
    }
    // Decided by T at compile time. Drag asks for a plain Widget, so a button that is not
    // interactable can still be dragged if it takes drags.
    if constexpr (requires { widget->interactable; }) {
        if (!widget->interactable) {
            return nullptr;
        }
    }
    return widget;
}

bool Canvas::Click(std::string_view path, int32_t tapCount) {
    if (const Button* button = FindShown<Button>(path)) {
        button->Click(tapCount);
        return true;
    }
    if (Toggle* toggle = FindShown<Toggle>(path)) {
        toggle->Flip();
        return true;
    }
    // Tried last, after button and toggle, and needs the clickable flag as well as being shown.
    Image* image = FindShown<Image>(path);
    if (image == nullptr || !image->clickable) {
        return false;
    }
    image->onClick.Run();
    return true;
}

bool Canvas::Slide(std::string_view path, float pointerX) {
    Slider* slider = FindShown<Slider>(path);
    if (slider == nullptr) {
        return false;
    }
    slider->SlideTo(pointerX);
    return true;
}

bool Canvas::Drag(std::string_view path, DragPhase phase, engine::Vector2 pointer) {
    // Looked up anew for each phase: if the widget is hidden or covered during the drag, the end
    // phase returns false and runs neither onDrop nor onEndDrag.
    Widget* widget = FindShown<Widget>(path);
    if (widget == nullptr || !widget->TakesDrags()) {
        return false;
    }
    switch (phase) {
    case DragPhase::begin:
        widget->onBeginDrag.Run(pointer);
        break;
    case DragPhase::step:
        widget->onDrag.Run(pointer);
        break;
    case DragPhase::end:
        // The target hears of the drop before the dragged widget's onEndDrag, so it sees the
        // widget as it was before that handler runs.
        if (Widget* target = DropTargetAt(pointer)) {
            target->onDrop.Run(*widget);
        }
        widget->onEndDrag.Run(pointer);
        break;
    }
    return true;
}

namespace {

bool Contains(const Rect& rect, engine::Vector2 point) {
    // The right and bottom edges are left out, so a point on the border between two touching
    // rectangles hits only one of them.
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y &&
           point.y < rect.y + rect.height;
}

// The first widget from this one up that takes drops, or null.
Widget* DropTaker(Widget* from, const Widget& root) {
    // Stops short of the root, so drop handlers on the canvas itself are not considered.
    for (Widget* at = from; at != nullptr && at != &root; at = at->Parent()) {
        if (!at->onDrop.Empty()) {
            return at;
        }
    }
    return nullptr;
}

// Under the point, in drawing order from the top: the first widget hit that lies in a widget that
// takes drops. A hit on a container that takes none (a screen's transparent root) lets the search
// go on beneath it.
Widget* DropTakerAt(Widget& widget, engine::Vector2 point, const Widget& root) {
    if (!widget.IsActive() || widget.passesPointer) {
        return nullptr;
    }
    const auto& children = widget.Children();
    // Children are searched before their parent's rectangle is tested, so one that sticks out of
    // its parent can still be hit.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (Widget* found = DropTakerAt(**child, point, root)) {
            return found;
        }
    }
    return Contains(widget.GetRect(), point) ? DropTaker(&widget, root) : nullptr;
}

} // namespace

Widget* Canvas::DropTargetAt(engine::Vector2 point) {
    Widget* taker = nullptr;
    for (auto child = Children().rbegin(); child != Children().rend() && taker == nullptr; ++child) {
        taker = DropTakerAt(**child, point, *this);
    }
    // A taker under an input blocker gives null; the search does not go on to another one.
    return taker != nullptr && TakesInput(*taker) ? taker : nullptr;
}

bool Canvas::FocusChanged(std::string_view path, bool focused) {
    // Losing the focus is told also when the field has just been hidden or made read-only.
    auto* field = dynamic_cast<TextField*>(Find(path));
    if (field == nullptr || (focused && FindShown<TextField>(path) == nullptr)) {
        return false;
    }
    field->SetFocused(focused);
    return true;
}

bool Canvas::TypeText(std::string_view path, std::string_view text) {
    TextField* field = FindShown<TextField>(path);
    if (field != nullptr) {
        field->Type(text);
    }
    return field != nullptr;
}

bool Canvas::EditText(std::string_view path, std::string_view text) {
    TextField* field = FindShown<TextField>(path);
    if (field != nullptr) {
        field->Edit(text);
    }
    return field != nullptr;
}

bool Canvas::Submit(std::string_view path) {
    TextField* field = FindShown<TextField>(path);
    if (field != nullptr) {
        field->Submit();
    }
    return field != nullptr;
}

bool Canvas::Scroll(std::string_view path, float units) {
    ScrollView* view = FindShown<ScrollView>(path);
    if (view != nullptr) {
        view->ScrollBy(units);
    }
    return view != nullptr;
}

bool Canvas::PressKey(Key key) {
    if (OfferKey(*this, key)) {
        return true;
    }
    keyInput.Press(key);
    return false;
}

bool Canvas::OfferKey(Widget& widget, Key key) {
    if (!widget.IsActive()) {
        return false;
    }
    // Children are drawn over their parent, and later ones over earlier ones.
    for (std::size_t i = widget.Children().size(); i > 0; --i) {
        // The size is read again on each step because a key handler may add or remove children. If
        // five children shrink to two, indexes 4 and 3 are skipped and the loop goes on at 2.
        if (i <= widget.Children().size() && OfferKey(*widget.Children()[i - 1], key)) {
            return true;
        }
    }
    // Tested after the children, so a widget gets a key only when nothing in its subtree took it.
    if (!widget.onKeyDown || !TakesInput(widget)) {
        return false;
    }
    // A copy: the handler may replace itself.
    const auto handler = widget.onKeyDown;
    return handler(key);
}

namespace {
void CollectFields(Widget& widget, std::vector<TextField*>& into) {
    if (!widget.IsActive()) {
        return;
    }
    if (auto* field = dynamic_cast<TextField*>(&widget); field != nullptr && field->interactable) {
        into.push_back(field);
    }
    for (const auto& child : widget.Children()) {
        CollectFields(*child, into);
    }
}
} // namespace

void Canvas::RequestFocus(const TextField& field) {
    // Keeps the path rather than a pointer, so a field removed before the renderer asks leaves
    // nothing dangling. A later request overwrites it.
    focusRequest = field.Path();
}

std::optional<std::string> Canvas::TakeFocusRequest() {
    // Clears the request while returning it, so each one is handed out once.
    return std::exchange(focusRequest, std::nullopt);
}

std::vector<TextField*> Canvas::InputFields() {
    std::vector<TextField*> fields;
    CollectFields(*this, fields);
    // CollectFields leaves out hidden and non-interactable fields; those under an input blocker
    // are dropped here.
    std::erase_if(fields, [this](const TextField* field) { return !TakesInput(*field); });
    return fields;
}

} // namespace talemoot::ui
