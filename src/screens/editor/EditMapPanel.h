#pragma once

#include "ui/Button.h"
#include "ui/Label.h"
#include "util/CallbackList.h"

#include <string>

namespace talemoot {

// The shown map's properties and the GM's actions on it, in a modal panel. Hides itself when the
// connection closes and whenever another map is shown.
// Paths under its root "EditMapPanel": "Panel/Body/Viewport/Content/" then "Heading", "Name",
// "Current/Value", "MakeCurrent", "Local/" with "Lighting/Value" and "Vision/Value", "WorldMap",
// "Rename", "Delete"; "Panel/Buttons/Close".
class EditMapPanel {
public:
    explicit EditMapPanel(ui::Widget& parent);
    ~EditMapPanel();
    EditMapPanel(const EditMapPanel&) = delete;
    EditMapPanel& operator=(const EditMapPanel&) = delete;

    // Shows the panel describing the shown map.
    void Show();
    void Hide() { root.SetActive(false); }

    void MakeCurrent();
    void Rename();
    void Delete();

    // Over the whole of its parent, the panel and its dimmed background.
    ui::Widget& root;
    // The panel's scrolled column of rows and controls.
    ui::Widget& body;
    ui::Label& nameText;
    ui::Label& currentText;
    ui::Button& makeCurrentMapButton;
    // What applies to an ordinary map: its lighting and vision.
    ui::Widget& localSection;
    ui::Label& lightingText;
    ui::Label& visionText;
    ui::Widget& worldMapRow;

    // The later steps act on the map of the moment the action began, though another map may be
    // shown by the time the answer comes.
    void DoRename(const std::string& mapId, const std::string& name);
    void ConfirmDelete(const std::string& mapId);
    void DoDelete(const std::string& mapId);

private:
    void Describe();

    CallbackList<>::Token disconnectToken = 0;
    CallbackList<>::Token switchToken = 0;
};

} // namespace talemoot
