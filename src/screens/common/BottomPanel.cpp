#include "screens/common/BottomPanel.h"

#include "engine/Scene.h"

namespace talemoot {

BottomPanelTab::BottomPanelTab(BottomPanel& panelOwner)
    : SceneObject("BottomPanelTab")
    , owner(panelOwner) {
    owner.tabs.push_back(this);
}

void BottomPanelTab::Select() {
    for (BottomPanelTab* tab : owner.tabs) {
        tab->panel.SetActive(tab == this);
    }
    notificationDot.SetActive(false);
}

BottomPanel::BottomPanel()
    : SceneObject("BottomPanel") {
    chatTab = &GetScene().Create<BottomPanelTab>(*this);
    mapTab = &GetScene().Create<BottomPanelTab>(*this);
}

} // namespace talemoot
