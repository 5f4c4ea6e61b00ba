/*
 * Lists the game's other maps and starts new ones. Show and each received log rebuild the rows
 * through Refresh and Fill, which make one MapsMenuRow per recently used map except the visible
 * one. The new-map actions go through Ask to a name prompt and on to AddNew, which asks again or
 * sends the map and lists it as being added. A row's control comes back through LoadMap.
 */
#include "screens/editor/MapsMenu.h"

#include "board/Map.h"
#include "board/MapManager.h"
#include "play/PlayManager.h"
#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "screens/editor/EditorWidgets.h"
#include "screens/editor/MapGeneratorView.h"
#include "sync/LogManager.h"
#include "ui/LayoutGroup.h"
#include "ui/RichText.h"
#include "ui/ScrollView.h"

namespace talemoot {

using editor_widgets::AddLabel;

namespace {

// The panel's column, under its heading and the new-map actions.
ui::Widget& AddBody(ui::Widget& root, MapsMenu& menu) {
    const Controls::ModalForm form = Controls::AddModalForm(root);
    // The menu is still under construction when this runs; the handlers only keep a reference to
    // it and use it when clicked.
    Controls::AddButton(form.buttons, "Close", "Close", [&menu] { menu.Hide(); });
    auto& heading = AddLabel(form.content, "Heading");
    heading.SetText("<b>Maps</b>");
    heading.fontSize = 20;
    auto& actions = form.content.AddChild("Actions");
    Controls::Column(actions, 8);
    Controls::AddButton(actions, "New", "New map", [&menu] { menu.New(); });
    Controls::AddButton(actions, "NewWorldMap", "New world map", [&menu] { menu.NewWorldMap(); });
    Controls::AddButton(actions, "Generate", "Generate a map", [&menu] { menu.Generate(); });
    return form.content;
}

ui::ScrollView& ScrollOf(ui::Widget& body) {
    // The body is the scroll view's content, so two steps up, past the viewport, is the scroll
    // view. The cast is unchecked and relies on the nesting that AddModalForm builds.
    return static_cast<ui::ScrollView&>(*body.Parent()->Parent());
}

} // namespace

// The members are initialised in the order the class declares them: scrollRect needs root, and the
// rest are added to its content, which also puts them below the actions in that order.
MapsMenu::MapsMenu(ui::Widget& parent)
    : root(parent.AddChild("MapsMenu"))
    , scrollRect(ScrollOf(AddBody(root, *this)))
    , selectedText(editor_widgets::AddValueRow(scrollRect.Content(), "Selected", "Showing:"))
    , noOtherMaps(AddLabel(scrollRect.Content(), "NoOtherMaps"))
    , mapsList(scrollRect.Content().AddChild("Maps")) {
    Controls::Column(mapsList, 4);
    noOtherMaps.SetText("No other maps");
    if (LogManager::instance) {
        logToken = LogManager::instance->logReceivedCallbacks.Add([this] { Refresh(); });
    }
    if (PlayManager::instance) {
        disconnectToken = PlayManager::instance->onDisconnectCallbacks.Add([this] { Hide(); });
    }
    root.SetActive(false);
}

MapsMenu::~MapsMenu() {
    // A token of 0 means the manager was absent at construction and nothing was registered.
    if (LogManager::instance && logToken != 0) {
        LogManager::instance->logReceivedCallbacks.Remove(logToken);
    }
    if (PlayManager::instance && disconnectToken != 0) {
        PlayManager::instance->onDisconnectCallbacks.Remove(disconnectToken);
    }
}

void MapsMenu::Show() {
    // Refresh does nothing while the root is inactive, so the menu is activated first.
    root.SetActive(true);
    Refresh();
    scrollRect.SetVerticalPosition(0);
}

void MapsMenu::Hide() {
    root.SetActive(false);
}

void MapsMenu::Generate() {
    Hide();
    MapGeneratorView::Show();
}

void MapsMenu::ClearRows() {
    // A row only refers to its widget, which sits under mapsList. The widgets are removed while
    // the rows can still name them.
    for (const auto& row : rows) {
        mapsList.RemoveChild(row->background);
    }
    rows.clear();
}

void MapsMenu::Refresh() {
    if (root.IsActive()) {
        Fill(std::nullopt);
    }
}

void MapsMenu::Fill(const std::optional<std::string>& adding) {
    if (!MapManager::instance) {
        return;
    }
    MapManager& maps = *MapManager::instance;
    const Map* visible = maps.VisibleMap();
    selectedText.SetText(ui::LiteralText(visible ? visible->name : std::string()));
    ClearRows();
    if (adding) {
        // Stands for the map until its record comes back and the next refresh shows its row.
        rows.push_back(std::make_unique<MapsMenuRow>(mapsList, "Row" + std::to_string(rows.size())));
        // The empty id makes the row's View control unusable, and the row gets no menu pointer.
        rows.back()->Initialize(Map("", "Adding: " + *adding));
    }
    for (const Map* map : maps.RecentlyUsedMaps()) {
        // The visible map is already named in the "Showing:" line. With no visible map, none is
        // left out.
        if (map == visible) {
            continue;
        }
        // The number is the count of rows so far. While a map is being added it holds Row0, so two
        // other maps become Row1 and Row2.
        rows.push_back(std::make_unique<MapsMenuRow>(mapsList, "Row" + std::to_string(rows.size())));
        rows.back()->Initialize(*map);
        rows.back()->menu = this;
    }
    noOtherMaps.SetActive(rows.empty());
}

void MapsMenu::New() {
    Ask("Name of new map:", false, "");
}

void MapsMenu::NewWorldMap() {
    Ask("Name of new world map:", true, "");
}

void MapsMenu::Ask(std::string_view message, bool world, std::string_view defaultText) {
    // The world flag is captured so that a repeated prompt still makes the same kind of map.
    DialogView::PromptForString(
        message, [this, world](const std::string& name) { AddNew(name, world); }, {}, defaultText);
}

void MapsMenu::AddNew(const std::string& name, bool world) {
    if (name.empty()) {
        Ask("Map name required", world, "");
        return;
    }
    if (!MapManager::instance) {
        return;
    }
    MapManager& maps = *MapManager::instance;
    if (maps.NameTaken(name)) {
        // The taken name is offered as the default text, so it can be altered instead of typed
        // again.
        Ask("'" + name + "' already take.\n\nChoose a name", world, name);
        return;
    }
    const std::optional<std::string> id = maps.AddMap(name, world);
    // Without an id no map is being added, so the list stays as it was.
    if (!id) {
        return;
    }
    maps.AddRecent(*id);
    Fill(name);
    scrollRect.SetVerticalPosition(0);
}

void MapsMenu::LoadMap(const std::string& mapId) {
    if (!MapManager::instance) {
        return;
    }
    MapManager::instance->Load(mapId);
    Hide();
    MapManager::instance->AddRecent(mapId);
}

} // namespace talemoot
