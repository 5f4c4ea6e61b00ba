#pragma once

#include "engine/Vector.h"
#include "ui/Geometry.h"
#include "ui/KeyInput.h"
#include "ui/Widget.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot::ui {

class TextField;
class TextMetrics;

enum class DragPhase { begin, step, end };

// The root of a widget tree. It works in canvas units: screen pixels divided by the scale factor.
// The app gives it the screen's size, safe-area margins and keyboard height in pixels.
class Canvas : public Widget {
public:
    explicit Canvas(const TextMetrics& textMetrics, std::string_view rootName = "Canvas");

    // Each of these lays out the whole tree again in the next pass when it changes what it sets.
    void SetScreenSize(float widthPixels, float heightPixels);
    // Above zero.
    void SetScaleFactor(float scale);
    void SetSafeAreaPixels(const Insets& pixels);
    void SetKeyboardHeightPixels(float pixels);

    float ScaleFactor() const { return scaleFactor; }
    engine::Vector2 Size() const;
    Insets SafeArea() const;
    float KeyboardHeight() const { return keyboardHeightPixels / scaleFactor; }

    KeyInput keyInput;

    // Brings every rectangle up to date from the root, which covers the whole canvas: lays out what
    // changed since the last pass, and measures only texts that changed.
    void Layout();
    // The frame's work: the first-activated and became-visible callbacks, then the layout.
    void Update();
    // What changed on screen since the last call, for the renderer; see DrawChanges.
    DrawChanges TakeDrawChanges();

    // The widget at a path that starts with the canvas's own name, or null.
    Widget* Find(std::string_view path);

    // User input by path, for the renderer and for tests. Each reports whether it reached a shown
    // widget of the right kind that takes input and that no shown input blocker covers.
    // A tap on a button (the tapCount-th in a row), a clickable image or a toggle.
    bool Click(std::string_view path, int32_t tapCount = 1);
    // A press on a slider's track, or the pointer dragged on from one, at the pointer's x in canvas
    // units; see Slider::SlideTo.
    bool Slide(std::string_view path, float pointerX);
    // A drag on a widget that takes drags, the pointer in canvas units; see Widget::onDrag.
    bool Drag(std::string_view path, DragPhase phase, engine::Vector2 pointer);
    // The topmost shown widget under the point that takes drops, found by the widgets' rectangles;
    // a widget that passes the pointer, and its subtree, are left out. Null when there is none.
    Widget* DropTargetAt(engine::Vector2 point);
    // The field on screen gained or lost the keyboard focus; see TextField::SetFocused.
    bool FocusChanged(std::string_view path, bool focused);
    bool TypeText(std::string_view path, std::string_view text);
    // The field's whole text as the user left it; see TextField::Edit.
    bool EditText(std::string_view path, std::string_view text);
    bool Submit(std::string_view path);
    // Scrolls a scroll view by canvas units; see ScrollView::ScrollBy.
    bool Scroll(std::string_view path, float units);
    // A key went down: offered to the shown widgets that take input, the topmost first (see
    // Widget::onKeyDown); when none takes it, it goes to keyInput for the frame. Reports whether a
    // widget took it.
    bool PressKey(Key key);

    // The text fields that take input now, in tree order: the order Tab moves the focus through.
    std::vector<TextField*> InputFields();

    // A text field asks for the keyboard focus (TextField::Focus); the last one to ask gets it.
    void RequestFocus(const TextField& field);
    // The path of the field that asked for the focus since the last call, for the renderer, which
    // gives it the focus once it is drawn; nothing when none asked.
    std::optional<std::string> TakeFocusRequest();

    const TextMetrics* Metrics() const override { return &metrics; }

private:
    template <typename T> T* FindShown(std::string_view path);
    bool TakesInput(const Widget& widget) const;
    // Whether the widget or one drawn over it in its subtree took the key.
    bool OfferKey(Widget& widget, Key key);
    // Sizes in canvas units changed: every widget is laid out again, since a widget may size itself
    // by the canvas.
    void RelayoutAll() { MarkSubtreeLayoutChanged(); }

    const TextMetrics& metrics;
    float widthPixels{0};
    float heightPixels{0};
    float scaleFactor{1};
    Insets safeAreaPixels;
    float keyboardHeightPixels{0};
    std::optional<std::string> focusRequest;
};

// The canvas at the root of the widget's tree, or null when the tree has none.
const Canvas* CanvasOf(const Widget& widget);
Canvas* CanvasOf(Widget& widget);

} // namespace talemoot::ui
