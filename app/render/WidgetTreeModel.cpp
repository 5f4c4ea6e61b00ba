#include "render/WidgetTreeModel.h"

#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/TextField.h"
#include "ui/Widget.h"

#include <QQmlContext>
#include <QQuickView>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <string>

namespace talemoot::app {

namespace {

QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Qt's alignment flags for the fractions of free room the widget leaves left of and above its text.
int HorizontalFlag(ui::Alignment alignment) {
    const float fraction = ui::HorizontalFraction(alignment);
    return fraction == 0 ? Qt::AlignLeft : (fraction == 1 ? Qt::AlignRight : Qt::AlignHCenter);
}

int VerticalFlag(ui::Alignment alignment) {
    const float fraction = ui::VerticalFraction(alignment);
    return fraction == 0 ? Qt::AlignTop : (fraction == 1 ? Qt::AlignBottom : Qt::AlignVCenter);
}

QColor ToQColor(const engine::Color& color) {
    return QColor::fromRgbF(color.r, color.g, color.b, color.a);
}

} // namespace

WidgetTreeModel::WidgetTreeModel(ui::Canvas& viewCanvas, QObject* parent)
    : QAbstractListModel{parent}, canvas{viewCanvas} {}

int WidgetTreeModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(items.size());
}

QVariant WidgetTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= items.size()) {
        return {};
    }
    const Item& item = items[static_cast<std::size_t>(index.row())];
    switch (role) {
    case PathRole:
        return item.path;
    case KindRole:
        return item.kind;
    case RectRole:
        return item.rect;
    case TextRole:
        return item.text;
    case PlaceholderRole:
        return item.placeholder;
    case FontSizeRole:
        return item.fontSize;
    case HorizontalAlignmentRole:
        return item.horizontalAlignment;
    case VerticalAlignmentRole:
        return item.verticalAlignment;
    case ColorRole:
        return item.color;
    case PasswordRole:
        return item.password;
    case VisibleRole:
        return item.visible;
    case InteractableRole:
        return item.interactable;
    default:
        return {};
    }
}

QHash<int, QByteArray> WidgetTreeModel::roleNames() const {
    return {
        {PathRole, "path"},
        {KindRole, "kind"},
        {RectRole, "rect"},
        {TextRole, "text"},
        {PlaceholderRole, "placeholder"},
        {FontSizeRole, "fontSize"},
        {HorizontalAlignmentRole, "horizontalAlignment"},
        {VerticalAlignmentRole, "verticalAlignment"},
        {ColorRole, "color"},
        {PasswordRole, "password"},
        {VisibleRole, "shown"},
        {InteractableRole, "interactable"},
    };
}

void WidgetTreeModel::Refresh() {
    canvas.Layout();
    std::vector<Item> fresh;
    Collect(canvas, fresh);
    const bool samePaths = fresh.size() == items.size() &&
                           std::equal(fresh.begin(), fresh.end(), items.begin(),
                                      [](const Item& a, const Item& b) { return a.path == b.path; });
    if (!samePaths) {
        beginResetModel();
        items = std::move(fresh);
        endResetModel();
        return;
    }
    for (std::size_t row = 0; row < items.size(); ++row) {
        if (!(items[row] == fresh[row])) {
            items[row] = std::move(fresh[row]);
            const QModelIndex changed = index(static_cast<int>(row));
            Q_EMIT dataChanged(changed, changed);
        }
    }
}

void WidgetTreeModel::Collect(const ui::Widget& widget, std::vector<Item>& into) const {
    into.push_back(Describe(widget));
    for (const auto& child : widget.Children()) {
        Collect(*child, into);
    }
}

WidgetTreeModel::Item WidgetTreeModel::Describe(const ui::Widget& widget) const {
    const float scale = canvas.ScaleFactor();
    const ui::Rect& rect = widget.GetRect();
    Item item;
    item.path = ToQString(widget.Path());
    item.kind = QStringLiteral("Widget");
    item.rect = QRectF(static_cast<qreal>(rect.x * scale), static_cast<qreal>(rect.y * scale),
                       static_cast<qreal>(rect.width * scale), static_cast<qreal>(rect.height * scale));
    item.visible = widget.IsActiveInHierarchy();
    if (const auto* field = dynamic_cast<const ui::TextField*>(&widget)) {
        item.kind = QStringLiteral("TextField");
        item.text = ToQString(field->Text());
        item.placeholder = ToQString(field->placeholder);
        item.password = field->contentType == ui::ContentType::password;
        item.interactable = field->interactable;
    } else if (const auto* button = dynamic_cast<const ui::Button*>(&widget)) {
        item.kind = QStringLiteral("Button");
        item.interactable = button->interactable;
    } else if (const auto* image = dynamic_cast<const ui::Image*>(&widget)) {
        item.kind = QStringLiteral("Image");
        item.color = ToQColor(image->color);
    } else if (dynamic_cast<const ui::ScrollView*>(&widget) != nullptr) {
        item.kind = QStringLiteral("ScrollView");
    } else if (const auto* label = dynamic_cast<const ui::Label*>(&widget)) {
        item.kind = QStringLiteral("Label");
        // The lines the layout broke the text into, so the drawn text wraps where it was measured.
        QStringList lines;
        for (const std::string& line : label->Lines()) {
            lines.append(ToQString(line));
        }
        item.text = lines.join(QLatin1Char('\n'));
    }
    if (const auto* label = dynamic_cast<const ui::Label*>(&widget)) {
        item.fontSize = static_cast<qreal>(label->fontSize * scale);
        item.horizontalAlignment = HorizontalFlag(label->alignment);
        item.verticalAlignment = VerticalFlag(label->alignment);
    }
    return item;
}

void WidgetTreeModel::ShowIn(QQuickView& view) {
    Refresh();
    view.rootContext()->setContextProperty(QStringLiteral("widgetTree"), this);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/talemoot/render/Root.qml")));
}

void WidgetTreeModel::click(const QString& path) {
    if (canvas.Click(ToUtf8(path))) {
        Refresh();
    }
}

void WidgetTreeModel::textEdited(const QString& path, const QString& text) {
    auto* field = dynamic_cast<ui::TextField*>(canvas.Find(ToUtf8(path)));
    if (field == nullptr || !field->IsActiveInHierarchy() || !field->interactable) {
        return;
    }
    // The tree only knows appending, so the edit becomes the part both texts share, set quietly,
    // and the rest typed.
    const QString before = ToQString(field->Text());
    qsizetype shared = 0;
    while (shared < before.size() && shared < text.size() && before[shared] == text[shared]) {
        ++shared;
    }
    if (shared > 0 && text[shared - 1].isHighSurrogate()) {
        --shared;
    }
    if (shared < before.size()) {
        field->SetText(ToUtf8(before.left(shared)));
    }
    canvas.TypeText(ToUtf8(path), ToUtf8(text.mid(shared)));
    Refresh();
}

void WidgetTreeModel::submit(const QString& path) {
    if (canvas.Submit(ToUtf8(path))) {
        Refresh();
    }
}

} // namespace talemoot::app
