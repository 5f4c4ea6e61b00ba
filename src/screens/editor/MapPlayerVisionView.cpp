/*
 * Runs the dialog that changes one map's vision setting. The static Show finds the dialog in the
 * current scene and hands it the map; DoShow keeps the map's id, opens the dialog and turns on the
 * matching toggle. Save reads the toggles through VisionSetting, looks the map up again by id and
 * sends a change record when the two differ. Callbacks on the play and map managers hide the
 * dialog.
 */
#include "screens/editor/MapPlayerVisionView.h"

#include "board/Map.h"
#include "board/MapManager.h"
#include "engine/Scene.h"
#include "play/PlayManager.h"
#include "screens/common/Controls.h"
#include "screens/common/LabeledToggle.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"
#include "ui/Label.h"
#include "ui/RichText.h"
#include "ui/Toggle.h"
#include "ui/ToggleGroup.h"
#include "util/EnumNames.h"

namespace talemoot {

MapPlayerVisionView::MapPlayerVisionView()
    : ScreenView("MapPlayerVisionView") {
    SetActive(false);
}

// The callbacks capture this, so they are removed before the view goes; a manager that no longer
// exists is skipped.
MapPlayerVisionView::~MapPlayerVisionView() {
    if (PlayManager::instance) {
        PlayManager::instance->onDisconnectCallbacks.Remove(disconnectToken);
    }
    if (MapManager::instance) {
        MapManager::instance->mapSwitchedCallbacks.Remove(switchToken);
    }
}

void MapPlayerVisionView::Start() {
    Register();
}

void MapPlayerVisionView::Register() {
    // Start and DoShow both come here. A second pass would add the callbacks again and overwrite
    // their tokens, leaving the first pair with no token to remove them by.
    if (registered) {
        return;
    }
    registered = true;
    if (PlayManager::instance) {
        disconnectToken = PlayManager::instance->onDisconnectCallbacks.Add([this] { SetActive(false); });
    }
    if (MapManager::instance) {
        switchToken = MapManager::instance->mapSwitchedCallbacks.Add([this] { SetActive(false); });
    }
}

void MapPlayerVisionView::BuildView(ui::Widget& root) {
    const Controls::ModalForm form = Controls::AddModalForm(root);
    heading = &Controls::AddText(form.content, "Heading", 20);
    heading->richText = true;
    const auto group = std::make_shared<ui::ToggleGroup>();
    playerVisionToggle =
        std::make_unique<LabeledToggle>(form.content, "Player", "Player: each sees by their own character");
    sharedVisionToggle =
        std::make_unique<LabeledToggle>(form.content, "Shared", "Shared: the party sees together");
    omniVisionToggle = std::make_unique<LabeledToggle>(form.content, "Omni", "Omni: everything is seen");
    for (LabeledToggle* each : {playerVisionToggle.get(), sharedVisionToggle.get(), omniVisionToggle.get()}) {
        each->toggle.SetGroup(group);
    }
    Controls::AddButton(form.buttons, "Save", "Save", [this] { Save(); });
    Controls::AddButton(form.buttons, "Close", "Close", [this] { SetActive(false); });
}

void MapPlayerVisionView::Show(const Map& map) {
    auto* view = engine::Scene::current ? engine::Scene::current->FindFirst<MapPlayerVisionView>() : nullptr;
    if (view == nullptr) {
        ErrorLogger::Log("No MapPlayerVisibilityView found", true);
        return;
    }
    view->DoShow(map);
}

void MapPlayerVisionView::DoShow(const Map& map) {
    Register();
    mapId = map.id;
    SetActive(true);
    // BuildView makes the heading and the toggles, so until it has run there is nothing to fill
    // in.
    if (heading == nullptr) {
        return;
    }
    heading->SetText(ui::LiteralText(map.name) + " - Vision Setting");
    // All go off first, so nothing carries over from the last map. For a shared map only Shared
    // then goes on, and saving it unchanged sends nothing.
    for (LabeledToggle* each : {playerVisionToggle.get(), sharedVisionToggle.get(), omniVisionToggle.get()}) {
        each->toggle.SetIsOn(false);
    }
    switch (map.visionSetting) {
    case VisionSetting::player:
        playerVisionToggle->toggle.SetIsOn(true);
        return;
    case VisionSetting::shared:
        sharedVisionToggle->toggle.SetIsOn(true);
        return;
    case VisionSetting::omni:
        omniVisionToggle->toggle.SetIsOn(true);
        return;
    }
    ErrorLogger::Log("unhandled player vision setting: " + EnumName(map.visionSetting), true);
}

VisionSetting MapPlayerVisionView::VisionSetting() const {
    const auto on = [](const std::unique_ptr<LabeledToggle>& toggle) {
        // A toggle not built yet counts as off, so before BuildView the answer is player, as it is
        // when none is on.
        return toggle && toggle->toggle.IsOn();
    };
    if (on(omniVisionToggle)) {
        return VisionSetting::omni;
    }
    if (on(sharedVisionToggle)) {
        return VisionSetting::shared;
    }
    return VisionSetting::player;
}

void MapPlayerVisionView::Save() {
    const Map* map = MapManager::instance ? MapManager::instance->Get(mapId) : nullptr;
    // The type needs its namespace here, because inside the class the bare name finds the method.
    const talemoot::VisionSetting chosen = VisionSetting();
    // A map that has gone is treated like an unchanged choice: the dialog closes and nothing is
    // sent.
    if (map == nullptr || chosen == map->visionSetting) {
        SetActive(false);
        return;
    }
    ChangeData record = map->ModifyChange();
    record.Set("vision_setting", chosen);
    // The setting changes when the record comes back; a refused one keeps the dialog and the choice.
    if (LogManager::instance && LogManager::instance->SendChange(std::move(record))) {
        SetActive(false);
    }
}

} // namespace talemoot
