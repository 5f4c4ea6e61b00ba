#pragma once

#include "engine/Vector.h"
#include "screens/editor/SquareChoice.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "util/CallbackList.h"

#include <string>
#include <vector>

namespace talemoot {

// The shown map's properties and the GM's actions on it, in a modal panel. Hides itself when the
// connection closes and whenever another map is shown.
// Paths under its root "EditMapPanel": "Panel/Body/Viewport/Content/" then "Heading", "Name",
// "Current/Value", "MakeCurrent", "Local/" with "Lighting/" and "Vision/" (each "Value" and "Edit"),
// "WorldMap", "EditTiles", "Rename", "MultiDelete", "MoveParty", "Delete"; "Panel/Buttons/Close".
class EditMapPanel {
public:
    explicit EditMapPanel(ui::Widget& parent);
    ~EditMapPanel();
    EditMapPanel(const EditMapPanel&) = delete;
    EditMapPanel& operator=(const EditMapPanel&) = delete;

    // Shows the panel describing the shown map.
    void Show();
    void Hide() { root.SetActive(false); }

    // The actions; each hides the panel but for the refusals of MakeCurrent.
    void Edit();
    void MakeCurrent();
    void EditLighting();
    void EditPlayerVision();
    void Rename();
    void MultiDelete();
    void MoveParty();
    void Delete();

    // Over the whole of its parent, the panel and its dimmed background.
    ui::Widget& root;
    // The panel's scrolled column of rows and controls.
    ui::Widget& body;
    ui::Label& nameText;
    ui::Label& currentText;
    ui::Button& makeCurrentMapButton;
    // The lighting and vision rows with their controls, which a world map has not.
    ui::Widget& localSection;
    ui::Label& lightingText;
    ui::Label& visionText;
    ui::Widget& worldMapRow;

    // The later steps act on the map of the moment the action began, though another map may be
    // shown by the time the answer comes.
    void DoRename(const std::string& mapId, const std::string& name);
    void ConfirmDelete(const std::string& mapId);
    void DoDelete(const std::string& mapId);
    // The members are the chosen characters' ids.
    void MovePartyWhere(const std::string& mapId, const std::vector<std::string>& memberIds);
    // Sends nothing once another map is shown than the one the move began on.
    void DoMoveParty(const std::string& mapId, const std::vector<std::string>& memberIds,
                     engine::Vector2Int near);

private:
    void Describe();

    SquareChoice square;
    CallbackList<>::Token disconnectToken = 0;
    CallbackList<>::Token switchToken = 0;
};

} // namespace talemoot
