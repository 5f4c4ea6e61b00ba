#pragma once

#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"

#include <functional>
#include <vector>

namespace talemoot {

namespace ui {
class Widget;
}

class BottomPanel;
class GenericPlayPrompt;
class PlayScreen;

// The open game's hints: after each change that may matter it picks the one next step to suggest.
// The GM is asked to build a map, invite players, award experience or place something; a player to
// create a character or to prepare more spells. The details tab gets its dot while the active
// character can level up.
//
// Its bubbles hang over the bottom panel's tabs: "MapPrompt" over the map tab, "EntityPrompt" over
// the add tab and "PrepareSpellPrompt" over the details tab.
class NotificationWatcher : public engine::SceneObject, public engine::Singleton<NotificationWatcher> {
public:
    NotificationWatcher();
    ~NotificationWatcher() override;

    void Check();
    void RefreshLevelUp();
    // The map editor opened: its map needs no hint while it is being built.
    void HideMapPrompt();

    ui::Widget* mapPrompt = nullptr;
    ui::Widget* entityPrompt = nullptr;
    ui::Widget* prepareSpellPrompt = nullptr;
    // Found in the scene when the watcher starts, as is the play screen.
    GenericPlayPrompt* genericPlayPrompt = nullptr;
    PlayScreen* playScreen = nullptr;

protected:
    void Start() override;

private:
    void AttachPrompts(BottomPanel& panel);
    void HideAll();
    void CheckGm();
    void CheckPlayer();
    engine::Routine Memorize();
    void ShowMemorizeHint();

    engine::RoutineHandle memorize;
    // Taken back when the watcher goes: the lists' owners may outlive it.
    std::vector<std::function<void()>> unregister;
};

} // namespace talemoot
