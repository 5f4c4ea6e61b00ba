#include "screens/editor/MapButtons.h"

#include "board/Map.h"
#include "board/MapManager.h"
#include "play/PlayManager.h"
#include "sync/LogManager.h"
#include "ui/LayoutGroup.h"
#include "ui/RichText.h"

namespace talemoot {

MapButtons::MapButtons(ui::Widget& parent)
    : root(parent.AddChild("MapButtons"))
    , mapNameText(root.AddChild<ui::Button>("MapName"))
    , mapsButton(root.AddChild<ui::Button>("Maps")) {
    root.SetLayoutGroup<ui::HorizontalLayoutGroup>().spacing = 4;
    mapNameText.GetLabel().richText = true;
    mapsButton.GetLabel().SetText("Maps");
    if (LogManager::instance) {
        logToken = LogManager::instance->logReceivedCallbacks.Add([this] { Refresh(); });
    }
    if (MapManager::instance) {
        mapsToken = MapManager::instance->delegates.Add([this] { Refresh(); });
    }
    if (PlayManager::instance) {
        viewToken = PlayManager::instance->viewPlayerChangedCallbacks.Add([this] { Refresh(); });
    }
    Refresh();
}

MapButtons::~MapButtons() {
    if (LogManager::instance && logToken != 0) {
        LogManager::instance->logReceivedCallbacks.Remove(logToken);
    }
    if (MapManager::instance && mapsToken != 0) {
        MapManager::instance->delegates.Remove(mapsToken);
    }
    if (PlayManager::instance && viewToken != 0) {
        PlayManager::instance->viewPlayerChangedCallbacks.Remove(viewToken);
    }
}

void MapButtons::Refresh() {
    const bool gmMode = PlayManager::instance && PlayManager::instance->IsGmMode();
    root.SetActive(gmMode);
    const Map* visible = MapManager::instance ? MapManager::instance->VisibleMap() : nullptr;
    if (gmMode && visible) {
        mapNameText.GetLabel().SetText(ui::LiteralText(visible->name));
    }
}

} // namespace talemoot
