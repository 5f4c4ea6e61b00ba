#include "render/KeyRouter.h"

#include "render/ItemSearch.h"
#include "ui/Canvas.h"
#include "ui/TextArea.h"
#include "ui/TextField.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickView>
#include <algorithm>
#include <utility>

namespace talemoot::app {

KeyRouter::KeyRouter(QQuickView& watchedView, ui::Canvas& viewCanvas, std::function<void()> afterTaken)
    : QObject{&watchedView}
    , view{watchedView}
    , canvas{viewCanvas}
    , refresh{std::move(afterTaken)} {
    view.installEventFilter(this);
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &view || event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->isAutoRepeat()) {
        return false;
    }
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // In a field of several lines Return is the field's own: it starts a new line.
        if (FocusedTextArea()) {
            return false;
        }
        return Press(ui::Key::returnKey);
    case Qt::Key_Escape:
        return Press(ui::Key::escape);
    case Qt::Key_Shift:
        return Press(ui::Key::shift);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // A Tab that no widget takes is the frame's: the screens' tabber moves the focus.
        canvas.keyInput.SetHeld(ui::Key::shift, key->key() == Qt::Key_Backtab ||
                                                    key->modifiers().testFlag(Qt::ShiftModifier));
        Press(ui::Key::tab);
        return true;
    default:
        return false;
    }
}

bool KeyRouter::FocusedTextArea() {
    const auto fields = canvas.InputFields();
    return std::ranges::any_of(fields, [](const ui::TextField* field) {
        return field->IsFocused() && dynamic_cast<const ui::TextArea*>(field) != nullptr;
    });
}

bool KeyRouter::Press(ui::Key key) {
    if (!canvas.PressKey(key)) {
        return false;
    }
    if (refresh) {
        refresh();
    }
    return true;
}

void KeyRouter::Focus(const QString& path) {
    if (QQuickItem* input = InputOf(path)) {
        input->forceActiveFocus(Qt::OtherFocusReason);
    }
}

QQuickItem* KeyRouter::InputOf(const QString& path) const {
    // A widget's item is named by its path; a text field's input is named "input".
    QQuickItem* input = FindNamed(FindNamed(view.rootObject(), path), QStringLiteral("input"));
    return input != nullptr && input->isVisible() ? input : nullptr;
}

} // namespace talemoot::app
