#pragma once

#include "screens/lobby/LobbyForm.h"

namespace talemoot {

// The signed-in player's account over the games list: their name, the sign-out control and a way
// back to the list.
//
// Paths under its root "MyAccountView": "Background", then under "Column": "Name", "SignOut",
// "Close".
class MyAccountView : public AccountForm {
public:
    explicit MyAccountView(AuthManager& accountFlow);

    ui::Label* nameText;

protected:
    void BuildView(ui::Widget& view) override;
    // Shows the signed-in player's name.
    void OnShown() override;
};

} // namespace talemoot
