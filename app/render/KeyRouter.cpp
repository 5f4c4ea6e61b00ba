#include "render/KeyRouter.h"

#include "render/ItemSearch.h"
#include "ui/Canvas.h"
#include "ui/TextField.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickView>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace talemoot::app {

namespace {

QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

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
        return Press(ui::Key::returnKey);
    case Qt::Key_Escape:
        return Press(ui::Key::escape);
    case Qt::Key_Shift:
        return Press(ui::Key::shift);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!Press(ui::Key::tab)) {
            MoveFocus(key->key() == Qt::Key_Tab && !key->modifiers().testFlag(Qt::ShiftModifier));
        }
        return true;
    default:
        return false;
    }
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

void KeyRouter::MoveFocus(bool forward) {
    std::vector<QString> paths;
    for (const ui::TextField* field : canvas.InputFields()) {
        paths.push_back(ToQString(field->Path()));
    }
    const auto count = static_cast<std::ptrdiff_t>(paths.size());
    const QString focused = FocusedPath();
    std::ptrdiff_t at = forward ? -1 : count;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        if (paths[static_cast<std::size_t>(i)] == focused) {
            at = i;
        }
    }
    // Round from the focused field, past fields that are scrolled out of sight.
    for (std::ptrdiff_t step = 1; step <= count; ++step) {
        const std::ptrdiff_t next = ((at + (forward ? step : -step)) % count + count) % count;
        if (QQuickItem* input = InputOf(paths[static_cast<std::size_t>(next)])) {
            input->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

QQuickItem* KeyRouter::InputOf(const QString& path) const {
    // A widget's item is named by its path; a text field's input is named "input".
    QQuickItem* input = FindNamed(FindNamed(view.rootObject(), path), QStringLiteral("input"));
    return input != nullptr && input->isVisible() ? input : nullptr;
}

QString KeyRouter::FocusedPath() const {
    for (QQuickItem* item = view.activeFocusItem(); item != nullptr; item = item->parentItem()) {
        if (item->objectName() == QStringLiteral("input")) {
            for (QQuickItem* owner = item->parentItem(); owner != nullptr; owner = owner->parentItem()) {
                if (!owner->objectName().isEmpty()) {
                    return owner->objectName();
                }
            }
        }
    }
    return {};
}

} // namespace talemoot::app
