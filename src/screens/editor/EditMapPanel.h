#pragma once

#include "ui/Button.h"
#include "ui/Label.h"
#include "util/CallbackList.h"

#include <string>

namespace talemoot {

// The shown map's properties and the GM's actions on it. Hides itself when the connection
// closes and whenever another map is shown.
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

    ui::Widget& root;
    ui::Label& nameText;
    ui::Label& currentText;
    ui::Label& lightingText;
    ui::Label& visionText;
    ui::Button& makeCurrentMapButton;
    ui::Widget& localSection;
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
