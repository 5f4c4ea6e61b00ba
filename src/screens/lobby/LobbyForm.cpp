/*
 * Gives the lobby's forms their common parts: an opaque background, a titled column, and helpers
 * that append texts, fields and buttons to that column in the order they are called. A widget that
 * a form holds before its view is built is replaced through Placed, which makes a new one in the
 * column, carries the text over and redirects the form's pointer.
 */
#include "screens/lobby/LobbyForm.h"

#include "engine/Color.h"
#include "screens/common/Controls.h"
#include "screens/common/ScreenColumn.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"

#include <utility>

namespace talemoot {

namespace {

// On entry kept must point to a widget, since its text is read. Only the text is carried over, so
// handlers and styling belong on the returned widget, and any other pointer to the old widget is
// not redirected.
template <typename T> T& Placed(ui::Widget& column, T*& kept, std::string_view partName) {
    T& placed = column.AddChild<T>(partName);
    // Read before kept is redirected, or the new widget would copy its own text.
    placed.SetText(kept->Text());
    kept = &placed;
    return placed;
}

void StyleText(ui::Label& text) {
    text.fontSize = Controls::fontSize;
    text.alignment = ui::Alignment::middleCenter;
}

} // namespace

LobbyForm::LobbyForm(std::string objectName)
    : ScreenView(std::move(objectName)) {}

ui::Widget& LobbyForm::AddColumn(ui::Widget& view, std::string_view title) {
    // Opaque paper behind the whole screen: what lies below is neither seen nor confused with it.
    view.AddChild<ui::Image>("Background").color = engine::Color{0.96f, 0.94f, 0.9f, 1};
    // The column has the whole screen to place its controls in.
    auto& column = view.AddChild("Column");
    auto& stack = column.SetLayoutGroup<ScreenColumn>();
    stack.fitHeight = true;
    stack.padding = {Controls::margin, 8, Controls::margin, 8};
    stack.spacing = 12;
    stack.childForceExpandWidth = true;

    auto& heading = column.AddChild<ui::Label>("Title");
    heading.SetText(title);
    heading.fontSize = 22;
    heading.alignment = ui::Alignment::middleCenter;
    return column;
}

ui::Label& LobbyForm::PlaceText(ui::Widget& column, ui::Label*& kept, std::string_view partName) {
    ui::Label& text = Placed(column, kept, partName);
    StyleText(text);
    return text;
}

// For fixed texts: unlike PlaceText, it leaves the form no pointer to redirect.
ui::Label& LobbyForm::AddText(ui::Widget& column, std::string_view partName, std::string_view content) {
    auto& text = column.AddChild<ui::Label>(partName);
    text.SetText(content);
    StyleText(text);
    return text;
}

// The styling is applied in full on each call, because Placed brings over nothing but the text.
ui::TextField& LobbyForm::PlaceField(ui::Widget& column, ui::TextField*& kept, std::string_view partName,
                                     std::string_view placeholder, ui::ContentType contentType) {
    ui::TextField& field = Placed(column, kept, partName);
    field.placeholder = placeholder;
    field.contentType = contentType;
    field.fontSize = Controls::fontSize;
    field.alignment = ui::Alignment::middleLeft;
    field.sizeHints.minHeight = Controls::height;
    return field;
}

ui::Button& LobbyForm::AddButton(ui::Widget& column, std::string_view partName, std::string_view label,
                                 std::function<void()> onClick) {
    return Controls::AddButton(column, partName, label, std::move(onClick));
}

// Call this after the column's fields are placed: a field added later gets no submit handler, and
// neither does one nested deeper than the column's direct children.
ui::Button& AccountForm::AddSubmitButton(ui::Widget& column, std::string_view partName,
                                         std::string_view label, std::function<void()> submit) {
    for (const auto& child : column.Children()) {
        if (auto* field = dynamic_cast<ui::TextField*>(child.get())) {
            // Each field gets its own copy of submit. The original is moved into the button only
            // after the loop, as moving it sooner could leave the fields an empty function.
            field->onSubmit.Add([submit](const std::string&) { submit(); });
        }
    }
    return AddButton(column, partName, label, std::move(submit));
}

} // namespace talemoot
