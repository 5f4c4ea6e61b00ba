#pragma once

#include "engine/Singleton.h"
#include "screens/common/ScreenView.h"
#include "screens/play/InitiativeRow.h"
#include "util/CallbackList.h"

#include <memory>
#include <string>
#include <vector>

namespace talemoot {

namespace ui {
class Button;
class ScrollView;
class Widget;
} // namespace ui

// The initiative order during combat and the game's players outside it, beside the turn strip;
// the GM's buttons that start and end initiative, and for a player with several creatures the
// button that switches the active one. Rebuilt after applied logs, at most once a frame.
// Paths under its root "InitiativeView": "ControlInitiative/Start", "ControlInitiative/End",
// "MultipleEntities/Switch", "Scroll/Viewport/Content/Row0" and on, each an InitiativeRow.
class InitiativeView : public ScreenView, public engine::Singleton<InitiativeView> {
public:
    InitiativeView();
    ~InitiativeView() override;

    // Rebuilds the list now.
    void UpdateView();
    // The GM's start: opens the chooser over the creatures that may enter, or flashes why none may.
    void EnableInitiative();
    void DisableInitiative();
    // A choice of the viewed player's other entities to act for.
    void SwitchActiveEntity();

    // The rows shown, top down.
    std::vector<const InitiativeRow*> Rows() const;
    int Updates() const { return updates; }

    ui::Widget* multipleEntitiesSection = nullptr;
    ui::Widget* controlInitativeSection = nullptr;
    ui::Button* enableInitiativeButton = nullptr;
    ui::Button* disableInitiativeButton = nullptr;
    ui::ScrollView* scrollRect = nullptr;
    ui::Widget* initiativesList = nullptr;

protected:
    void Start() override;
    void BuildView(ui::Widget& root) override;
    void OnShown() override;

private:
    // Once at the end of the frame, however many logs the frame applies; a hidden view waits until
    // it is shown.
    void UpdateLater();
    InitiativeRow& RowAt(std::size_t index);

    std::vector<std::unique_ptr<InitiativeRow>> rows;
    std::size_t shownRows = 0;
    bool updatePending = false;
    // Logs came while hidden: rebuilt when shown.
    bool stale = false;
    int updates = 0;
    CallbackList<>::Token logToken = 0;
    CallbackList<>::Token viewToken = 0;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace talemoot
