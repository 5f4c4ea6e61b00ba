/*
 * Turns the canvas's widget tree into rows for QML and carries the user's input back to it.
 * Refresh lays the canvas out and Publish then describes either the whole tree or only the
 * subtrees marked as changed; Collect walks the widgets, Describe makes a row of each, and Update
 * compares it with the shown row and signals the difference. Input methods turn view pixels into
 * canvas units, call the canvas, and refresh when it answers true. Widgets are named to and from
 * QML by their path, while rowOf finds a widget's row by its address, so it must be rebuilt
 * whenever the set of widgets changes.
 */
#include "render/WidgetTreeModel.h"

#include "render/DragScroller.h"
#include "render/KeyRouter.h"
#include "render/StyledText.h"
#include "render/TexturePictures.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/Slider.h"
#include "ui/TextArea.h"
#include "ui/TextField.h"
#include "ui/Toggle.h"
#include "ui/Widget.h"

#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickView>
#include <QStringList>
#include <QStyleHints>
#include <QUrl>
#include <algorithm>
#include <string>

namespace talemoot::app {

namespace {

// The length is passed along, so a zero byte within the text does not end it.
QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Qt's alignment flags for the fractions of free room the widget leaves left of and above its text.
int HorizontalFlag(ui::Alignment alignment) {
    // Only exactly 0 and 1 pick an edge; a fraction between them, such as 0.5, centres the text.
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

// These strings are what QML sees as contentKind, so a changed spelling must be changed there too.
// A type without a case of its own ends up as "standard".
QString ContentKindName(ui::ContentType type) {
    switch (type) {
    case ui::ContentType::password:
        return QStringLiteral("password");
    case ui::ContentType::emailAddress:
        return QStringLiteral("emailAddress");
    case ui::ContentType::code:
        return QStringLiteral("code");
    case ui::ContentType::standard:
        break;
    }
    return QStringLiteral("standard");
}

// Room between a text field's border and its text, in canvas units.
constexpr float fieldPadding = 8;
// How far one step of a mouse wheel scrolls, in lines of this many view pixels.
constexpr qreal wheelLinePixels = 20;

} // namespace

// The reference fonts is bound once, here: to the canvas's metrics when they are Qt's, else to the
// model's own defaultFonts. Metrics belonging to the canvas must therefore outlive the model, and
// the canvas getting others later would not change the binding. The class declares defaultFonts
// before fonts, so it is built by the time it may be bound.
WidgetTreeModel::WidgetTreeModel(ui::Canvas& viewCanvas, QObject* parent)
    : QAbstractListModel{parent}
    , canvas{viewCanvas}
    , fonts{dynamic_cast<const QtTextMetrics*>(viewCanvas.Metrics()) != nullptr
                ? *dynamic_cast<const QtTextMetrics*>(viewCanvas.Metrics())
                : defaultFonts} {}

// The list is flat: a row has no children, so a valid parent answers 0.
int WidgetTreeModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(items.size());
}

QVariant WidgetTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= items.size()) {
        return {};
    }
    return Value(items[static_cast<std::size_t>(index.row())], role);
}

// Serves both the view, through data, and the comparison in ChangedRoles. A role without a case
// here gives an empty value on both sides of that comparison, so its changes would go unreported.
QVariant WidgetTreeModel::Value(const Item& item, int role) {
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
    case ContentKindRole:
        return item.contentKind;
    case VisibleRole:
        return item.visible;
    case InteractableRole:
        return item.interactable;
    case StyledRole:
        return item.styled;
    case FontRole:
        return item.font;
    case PaddingRole:
        return item.padding;
    case ClipRectRole:
        return item.clipRect;
    case ClippedRole:
        return item.clipped;
    case CheckedRole:
        return item.checked;
    case DraggableRole:
        return item.draggable;
    case FractionRole:
        return item.fraction;
    case PictureRole:
        return item.picture;
    default:
        return {};
    }
}

QList<int> WidgetTreeModel::ChangedRoles(const Item& was, const Item& now) {
    QList<int> changed;
    // Relies on the roles being numbered without gaps, with PathRole first and PictureRole last. A
    // role added after PictureRole would not be compared.
    for (int role = PathRole; role <= PictureRole; ++role) {
        if (Value(was, role) != Value(now, role)) {
            changed.append(role);
        }
    }
    return changed;
}

// QML binds to these names, and two differ from their roles: "shown" stands for VisibleRole, as a
// QML Item already has a property called visible, and "textFont" for FontRole.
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
        {ContentKindRole, "contentKind"},
        {VisibleRole, "shown"},
        {InteractableRole, "interactable"},
        {StyledRole, "styled"},
        {FontRole, "textFont"},
        {PaddingRole, "padding"},
        {ClipRectRole, "clipRect"},
        {ClippedRole, "clipped"},
        {CheckedRole, "checked"},
        {DraggableRole, "draggable"},
        {FractionRole, "fraction"},
        {PictureRole, "picture"},
    };
}

void WidgetTreeModel::Refresh() {
    canvas.Layout();
    Publish();
}

void WidgetTreeModel::Publish() {
    const ui::DrawChanges changes = canvas.TakeDrawChanges();
    // Rectangles, font sizes and padding are stored multiplied by the scale, so a new scale makes
    // each row stale even when no widget changed. An empty list means nothing was published yet.
    if (changes.widgetsChanged || items.empty() || canvas.ScaleFactor() != publishedScale) {
        PublishAll();
    } else {
        for (const ui::Widget* widget : changes.changed) {
            // The whole subtree is described again, not just the widget, since its children's rows
            // depend on it too: a scroll view, for one, sets their clip.
            PublishBelow(*widget);
        }
    }
    // Once the rows are up to date, so that a field that just came on screen is drawn.
    if (const auto path = canvas.TakeFocusRequest(); path && keys) {
        keys->Focus(ToQString(*path));
    }
}

void WidgetTreeModel::PublishAll() {
    publishedScale = canvas.ScaleFactor();
    std::vector<Item> fresh;
    Rows widgets;
    Collect(canvas, std::nullopt, fresh, widgets);
    // Rebuilt even when the paths turn out the same: a widget made anew under its old path has
    // another address, and a stale one would make PublishBelow miss its row.
    rowOf.clear();
    for (std::size_t row = 0; row < widgets.size(); ++row) {
        rowOf[widgets[row]] = row;
    }
    // The same paths in the same order mean each row still stands for the same place in the tree,
    // so the rows can change in place and the view keeps the items it made for them.
    const bool samePaths = fresh.size() == items.size() &&
                           std::equal(fresh.begin(), fresh.end(), items.begin(),
                                      [](const Item& a, const Item& b) { return a.path == b.path; });
    if (!samePaths) {
        // The reset makes every item anew, the focused field's input with it: a list rebuilt as
        // the user types into a field beside it must not take the keyboard away.
        const auto focused = std::ranges::find_if(widgets, [](const ui::Widget* widget) {
            const auto* field = dynamic_cast<const ui::TextField*>(widget);
            return field != nullptr && field->IsFocused() && field->IsActiveInHierarchy();
        });
        // The focused field was looked up before this point, because the reset runs the view's
        // handlers at once and they may call back into the model. The rows are swapped between the
        // two calls, as Qt requires.
        beginResetModel();
        items = std::move(fresh);
        endResetModel();
        // There is no KeyRouter until ShowIn has made one; without it no focus is given back.
        if (focused != widgets.end() && keys) {
            keys->Focus(ToQString((*focused)->Path()));
        }
        return;
    }
    Update(0, std::move(fresh));
}

// Works because Collect lists a widget directly before its whole subtree, so the two fill one
// unbroken run of rows. If a panel has row 1 and its two children rows 2 and 3, its next sibling
// has row 4, and describing the panel anew replaces rows 1 to 3.
void WidgetTreeModel::PublishBelow(const ui::Widget& widget) {
    const auto found = rowOf.find(&widget);
    // A widget that is not in the list has no row to update.
    if (found == rowOf.end()) {
        return;
    }
    std::vector<Item> fresh;
    Rows widgets;
    // Collect starts in the middle of the tree here, so the clip it would have been handed on the
    // way down is worked out from the parents instead. The widgets it gathers are dropped, since
    // rowOf still holds.
    Collect(widget, ClipAbove(widget), fresh, widgets);
    Update(found->second, std::move(fresh));
}

void WidgetTreeModel::Update(std::size_t first, std::vector<Item> fresh) {
    for (std::size_t i = 0; i < fresh.size() && first + i < items.size(); ++i) {
        Item& shown = items[first + i];
        // Compared before the move, which empties the fresh item.
        const QList<int> roles = ChangedRoles(shown, fresh[i]);
        if (!roles.isEmpty()) {
            // The new row must be in place before the signal: views read it back through data
            // while dataChanged runs.
            shown = std::move(fresh[i]);
            const QModelIndex changed = index(static_cast<int>(first + i));
            Q_EMIT dataChanged(changed, changed, roles);
        }
    }
}

// Goes depth first, the parent before its children, and appends to both lists together, so that
// entry i of each is about the same widget. PublishAll and PublishBelow both count on this order.
void WidgetTreeModel::Collect(const ui::Widget& widget, const std::optional<QRectF>& clip,
                              std::vector<Item>& into, Rows& widgets) const {
    into.push_back(Describe(widget, clip));
    widgets.push_back(&widget);
    // The widget itself was described with the outer clip; only what lies inside it gets the
    // narrower one, so a scroll view is not cut to its own viewport.
    const std::optional<QRectF> childClip = ClipInside(widget, clip);
    for (const auto& child : widget.Children()) {
        Collect(*child, childClip, into, widgets);
    }
}

std::optional<QRectF> WidgetTreeModel::ClipInside(const ui::Widget& widget,
                                                  const std::optional<QRectF>& clip) const {
    const auto* scrollView = dynamic_cast<const ui::ScrollView*>(&widget);
    if (scrollView == nullptr) {
        return clip;
    }
    const QRectF viewport = Pixels(scrollView->Viewport().GetRect());
    // Nested viewports that do not overlap give an empty rectangle, not "no clip": the optional
    // stays set and Describe hides the row.
    return clip ? clip->intersected(viewport) : viewport;
}

std::optional<QRectF> WidgetTreeModel::ClipAbove(const ui::Widget& widget) const {
    std::optional<QRectF> clip;
    for (const ui::Widget* above = widget.Parent(); above != nullptr; above = above->Parent()) {
        // Goes from the inside out, while Collect goes from the outside in; an intersection comes
        // out the same either way.
        clip = ClipInside(*above, clip);
    }
    return clip;
}

QRectF WidgetTreeModel::Pixels(const ui::Rect& rect) const {
    const float scale = canvas.ScaleFactor();
    return {static_cast<qreal>(rect.x * scale), static_cast<qreal>(rect.y * scale),
            static_cast<qreal>(rect.width * scale), static_cast<qreal>(rect.height * scale)};
}

WidgetTreeModel::Item WidgetTreeModel::Describe(const ui::Widget& widget,
                                                const std::optional<QRectF>& clip) const {
    const float scale = canvas.ScaleFactor();
    Item item;
    item.path = ToQString(widget.Path());
    item.kind = QStringLiteral("Widget");
    item.rect = Pixels(widget.GetRect());
    item.visible = widget.IsActiveInHierarchy();
    item.draggable = widget.TakesDrags();
    if (clip) {
        item.clipped = true;
        item.clipRect = *clip;
        // Rectangles that only touch do not intersect: with a viewport from y 100 to 300, a widget
        // starting at 300 is not shown. Nor is one without width or height, as QRectF counts no
        // overlap with an empty rectangle.
        item.visible = item.visible && clip->intersects(item.rect);
    }
    // The first matching cast decides the kind, so a type derived from another one tested here
    // must come before it. A widget that matches none stays a plain "Widget".
    if (const auto* field = dynamic_cast<const ui::TextField*>(&widget)) {
        // Several lines: the skin wraps the text and Return starts a new line.
        item.kind = dynamic_cast<const ui::TextArea*>(field) != nullptr ? QStringLiteral("TextArea")
                                                                        : QStringLiteral("TextField");
        item.text = ToQString(field->Text());
        item.placeholder = ToQString(field->placeholder);
        item.contentKind = ContentKindName(field->contentType);
        item.interactable = field->interactable;
        // Padding is set in canvas units and sent in pixels: 8 at a scale of 1.5 gives 12.
        item.padding = static_cast<qreal>(fieldPadding * scale);
    } else if (const auto* button = dynamic_cast<const ui::Button*>(&widget)) {
        item.kind = QStringLiteral("Button");
        item.interactable = button->interactable;
        // Transparent: the skin's own colour.
        item.color = button->background ? ToQColor(*button->background) : QColor(Qt::transparent);
    } else if (const auto* toggle = dynamic_cast<const ui::Toggle*>(&widget)) {
        item.kind = QStringLiteral("Toggle");
        item.interactable = toggle->interactable;
        item.checked = toggle->IsOn();
    } else if (const auto* slider = dynamic_cast<const ui::Slider*>(&widget)) {
        item.kind = QStringLiteral("Slider");
        item.interactable = slider->interactable;
        item.fraction = static_cast<qreal>(slider->NormalizedValue());
        // Its handle follows the pointer every way: a scroll view around it takes no drag from it.
        item.draggable = true;
    } else if (const auto* image = dynamic_cast<const ui::Image*>(&widget)) {
        item.kind = QStringLiteral("Image");
        item.color = ToQColor(image->color);
        item.interactable = image->clickable;
        // Asked again on each description, but an unchanged texture and tint give back the same
        // string, so PictureRole is not signalled and the picture is not loaded anew.
        item.picture = TexturePictures::Source(image->texture, image->color);
    } else if (dynamic_cast<const ui::ScrollView*>(&widget) != nullptr) {
        item.kind = QStringLiteral("ScrollView");
    } else if (const auto* label = dynamic_cast<const ui::Label*>(&widget)) {
        item.kind = QStringLiteral("Label");
        // Drawn in the lines the layout broke the text into, so it wraps where it was measured.
        if (label->richText) {
            item.styled = true;
            item.text = StyledTextFor(label->Runs(), label->Lines());
        } else {
            QStringList lines;
            for (const std::string& line : label->Lines()) {
                lines.append(ToQString(line));
            }
            item.text = lines.join(QLatin1Char('\n'));
        }
    }
    // Stands apart from the chain above, so that a widget which is also a Label but was matched
    // there as another kind gets its font, colour and alignment too. The colour set here replaces
    // one set above.
    if (const auto* label = dynamic_cast<const ui::Label*>(&widget)) {
        item.fontSize = static_cast<qreal>(label->fontSize * scale);
        item.font = fonts.FontFor(label->fontSize * scale);
        item.color = ToQColor(label->color);
        item.horizontalAlignment = HorizontalFlag(label->alignment);
        item.verticalAlignment = VerticalFlag(label->alignment);
    }
    return item;
}

// The order matters: DragScroller is registered, the rows are filled, and the image provider and
// widgetTree are in place before setSource loads the QML that may use them at once.
void WidgetTreeModel::ShowIn(QQuickView& view) {
    DragScroller::Register();
    Refresh();
    if (!keys) {
        // The view may outlive the model.
        keys = new KeyRouter(view, canvas, [model = QPointer<WidgetTreeModel>(this)] {
            if (model) {
                model->Refresh();
            }
        });
    }
    // Added only once per engine, which takes ownership of the provider. The pictures are shared
    // by all providers, so one that is already there serves as well.
    if (view.engine()->imageProvider(QLatin1String(TexturePictures::providerId)) == nullptr) {
        view.engine()->addImageProvider(QLatin1String(TexturePictures::providerId), new TexturePictures);
    }
    view.rootContext()->setContextProperty(QStringLiteral("widgetTree"), this);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/talemoot/render/Root.qml")));
}

void WidgetTreeModel::click(const QString& path, int tapCount) {
    if (canvas.Click(ToUtf8(path), tapCount)) {
        Refresh();
    }
}

void WidgetTreeModel::drag(const QString& path, int phase, qreal x, qreal y) {
    const float scale = canvas.ScaleFactor();
    // Pixels over scale gives canvas units: 300 at a scale of 1.5 is 200.
    const engine::Vector2 pointer{static_cast<float>(x) / scale, static_cast<float>(y) / scale};
    // A phase other than 0 or 1 counts as the end.
    const auto dragPhase =
        phase == 0 ? ui::DragPhase::begin : (phase == 1 ? ui::DragPhase::step : ui::DragPhase::end);
    if (canvas.Drag(ToUtf8(path), dragPhase, pointer)) {
        Refresh();
    }
}

void WidgetTreeModel::slide(const QString& path, qreal x) {
    if (canvas.Slide(ToUtf8(path), static_cast<float>(x) / canvas.ScaleFactor())) {
        Refresh();
    }
}

void WidgetTreeModel::focusChanged(const QString& path, bool focused) {
    if (canvas.FocusChanged(ToUtf8(path), focused)) {
        Refresh();
    }
}

void WidgetTreeModel::textEdited(const QString& path, const QString& text) {
    if (canvas.EditText(ToUtf8(path), ToUtf8(text))) {
        Refresh();
    }
}

void WidgetTreeModel::submit(const QString& path) {
    if (canvas.Submit(ToUtf8(path))) {
        Refresh();
    }
}

bool WidgetTreeModel::scrollBy(const QString& path, qreal pixels) {
    // Returns false when the canvas did not take the scroll, and then skips the layout and the
    // comparison of rows.
    if (!canvas.Scroll(ToUtf8(path), static_cast<float>(pixels) / canvas.ScaleFactor())) {
        return false;
    }
    Refresh();
    return true;
}

// Exact pixels win when the device gives them. Otherwise a notch is 120 eighths of a degree: one
// notch away from the user, at 3 lines, gives -1 * 3 * 20 = -60, and a finer device's 60 gives
// half of that. Both deltas change sign because scrollBy takes positive as content moving up.
void WidgetTreeModel::wheel(const QString& path, qreal pixelDeltaY, qreal angleDeltaY) {
    // A turn away from the user shows what is above: the content moves down.
    const qreal steps = angleDeltaY / 120;
    const qreal lines = static_cast<qreal>(QGuiApplication::styleHints()->wheelScrollLines());
    scrollBy(path, pixelDeltaY != 0 ? -pixelDeltaY : -steps * lines * wheelLinePixels);
}

// Only asks the canvas, so no refresh follows.
bool WidgetTreeModel::seesThrough(const QString& path, qreal x, qreal y) {
    const float scale = canvas.ScaleFactor();
    return canvas.SeesThrough(ToUtf8(path), {static_cast<float>(x) / scale, static_cast<float>(y) / scale});
}

QString WidgetTreeModel::scrollViewAt(const QString& path) const {
    // Starts at the widget itself and climbs, so the innermost of nested scroll views is found. An
    // unknown path finds no widget, the loop does not run, and the answer is empty.
    for (const ui::Widget* widget = canvas.Find(ToUtf8(path)); widget != nullptr; widget = widget->Parent()) {
        if (dynamic_cast<const ui::ScrollView*>(widget) != nullptr) {
            return ToQString(widget->Path());
        }
    }
    return {};
}

} // namespace talemoot::app
