#pragma once

#include "screens/common/ScreenView.h"

namespace talemoot {

// The small panel of buttons that pops up over an entity the user tapped on the board. Starts
// hidden.
class ActionPanel : public ScreenView {
public:
    ActionPanel();

    void Hide();

protected:
    void BuildView(ui::Widget& root) override;
};

} // namespace talemoot
