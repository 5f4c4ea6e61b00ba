#pragma once

#include "screens/lobby/LobbyForm.h"

#include <functional>

namespace talemoot {

// The signed-in player's account over the games list: their name, the sign-out control and a way
// back to the list.
//
// Paths under its root "MyAccountView": "Background", then under "Column": "Name", "SignOut",
// "Settings", "Tutorials", "Feedback", "Close".
class MyAccountView : public AccountForm {
public:
    explicit MyAccountView(AuthManager& accountFlow);

    ui::Label* nameText;
    // Opens the device's settings; the control does nothing while it is unset.
    std::function<void()> showSettings;

protected:
    void BuildView(ui::Widget& view) override;
    // Shows the signed-in player's name.
    void OnShown() override;
};

} // namespace talemoot
