#pragma once

#include "screens/common/ScreenView.h"

namespace talemoot {

// The signed-in player's account: their name and the sign-out control.
class MyAccountView : public ScreenView {
public:
    MyAccountView()
        : ScreenView("MyAccountView") {}

protected:
    void BuildView(ui::Widget& root) override;
};

} // namespace talemoot
