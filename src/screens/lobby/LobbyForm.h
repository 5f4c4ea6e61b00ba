#pragma once

#include "screens/common/ScreenView.h"
#include "ui/TextField.h"
#include "ui/Widget.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace talemoot {

class AuthManager;

namespace ui {
class Button;
class Label;
} // namespace ui

// A lobby screen laid out as one centred column: a title, then texts, input fields and buttons, one
// under another ("<Name>/Column/<Part>"). The texts and fields that the account flow fills and clears
// exist from the start, off screen, so it can do so before the screen is built; building the view
// puts them in the column with what they hold.
class LobbyForm : public ScreenView {
protected:
    explicit LobbyForm(std::string objectName);

    // A text or input field off screen, for the form to keep until it places it.
    template <typename T> T* Unplaced() { return &offScreen.AddChild<T>("Unplaced"); }

    // The screen's background ("Background") and the column under the view's root, headed by the
    // title ("Column/Title").
    ui::Widget& AddColumn(ui::Widget& view, std::string_view title);
    // Replaces the kept text by one in the column, which holds the same text.
    ui::Label& PlaceText(ui::Widget& column, ui::Label*& kept, std::string_view partName);
    ui::Label& AddText(ui::Widget& column, std::string_view partName, std::string_view text);
    ui::TextField& PlaceField(ui::Widget& column, ui::TextField*& kept, std::string_view partName,
                              std::string_view placeholder, ui::ContentType contentType);
    ui::Button& AddButton(ui::Widget& column, std::string_view partName, std::string_view label,
                          std::function<void()> onClick);

private:
    ui::Widget offScreen;
};

// A lobby form whose controls go to the account flow.
class AccountForm : public LobbyForm {
protected:
    AccountForm(std::string objectName, AuthManager& accountFlow)
        : LobbyForm(std::move(objectName))
        , auth(accountFlow) {}

    // The form's one submit button. Return in any field placed in the column before it does what a
    // tap on it does.
    ui::Button& AddSubmitButton(ui::Widget& column, std::string_view partName, std::string_view label,
                                std::function<void()> submit);

    AuthManager& auth;
};

} // namespace talemoot
