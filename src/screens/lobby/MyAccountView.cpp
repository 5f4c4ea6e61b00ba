/*
 * Builds the signed-in player's panel over the games list, one column with the name and the
 * buttons, and reads the name anew from the API object when the panel is shown. Sign-out goes to
 * the account flow, while the other screens are reached through their single instances.
 */
#include "screens/lobby/MyAccountView.h"

#include "screens/lobby/FeedbackView.h"
#include "screens/lobby/TutorialsView.h"
#include "sync/APIWrapper.h"
#include "sync/AuthManager.h"
#include "ui/Label.h"

namespace talemoot {

MyAccountView::MyAccountView(AuthManager& accountFlow)
    : AccountForm("MyAccountView", accountFlow)
    , nameText(Unplaced<ui::Label>()) {}

void MyAccountView::BuildView(ui::Widget& view) {
    // Covers the games list below while open.
    view.blocksInput = true;
    ui::Widget& column = AddColumn(view, "My account");
    // Repoints nameText to the label in the column, so a copy of the pointer taken before the
    // build no longer leads to the form's text.
    PlaceText(column, nameText, "Name");
    AddButton(column, "SignOut", "Sign out", [this] { auth.SignOut(); });
    AddButton(column, "Settings", "Settings", [this] {
        if (showSettings) {
            showSettings();
        }
    });
    AddButton(column, "Tutorials", "Tutorials", [] {
        if (TutorialsView::instance) {
            TutorialsView::instance->Show();
        }
    });
    AddButton(column, "Feedback", "Feedback", [] {
        if (FeedbackView::instance) {
            FeedbackView::instance->Show();
        }
    });
    AddButton(column, "Close", "Back to games", [this] { SetActive(false); });
}

void MyAccountView::OnShown() {
    const APIWrapper* api = APIWrapper::instance;
    // Without an API object or a player the text is emptied, so an earlier player's name does not
    // stay.
    nameText->SetText(api != nullptr && api->currentPlayer ? api->currentPlayer->name : std::string());
}

} // namespace talemoot
