#pragma once

#include "board/VisionSetting.h"
#include "screens/common/ScreenView.h"
#include "util/CallbackList.h"

#include <memory>
#include <string>

namespace talemoot {

class LabeledToggle;
class Map;

namespace ui {
class Label;
} // namespace ui

// What reveals a map to the players: each one's own character, the party's shared sight, or
// everything. Save sends the choice when it differs from the map's, and closes when the log took
// it or nothing needed sending. Hides when the connection closes and when another map is shown.
// Paths under its root "MapPlayerVisionView": "Panel/Body/Viewport/Content/" then "Heading",
// "Player", "Shared", "Omni" (each "Toggle", "Label/Text"); "Panel/Buttons/" then "Save", "Close".
class MapPlayerVisionView : public ScreenView {
public:
    MapPlayerVisionView();
    ~MapPlayerVisionView() override;

    // Reported when the scene has no such view.
    static void Show(const Map& map);
    void DoShow(const Map& map);

    talemoot::VisionSetting VisionSetting() const;
    void Save();

    ui::Label* heading = nullptr;
    std::unique_ptr<LabeledToggle> playerVisionToggle;
    std::unique_ptr<LabeledToggle> sharedVisionToggle;
    std::unique_ptr<LabeledToggle> omniVisionToggle;
    // The map being set, by id: the map itself may go while the dialog is open.
    std::string mapId;

protected:
    void Start() override;
    void BuildView(ui::Widget& root) override;

private:
    // Once, when it first starts or is first shown, whichever comes first: a dialog opened and
    // closed by a lost connection within one frame hides as well.
    void Register();
    bool registered = false;
    CallbackList<>::Token disconnectToken = 0;
    CallbackList<>::Token switchToken = 0;
};

} // namespace talemoot
