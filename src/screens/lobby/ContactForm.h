#pragma once

#include "screens/common/ScreenView.h"

#include <optional>
#include <string>

namespace talemoot {

namespace ui {
class Dropdown;
class TextArea;
} // namespace ui

// The form that sends a subject and a message to the maker, with the device's details and the
// in-app error log. It keeps what was typed until a message went out.
//
// Paths under its root "ContactForm": "Panel/Body/Viewport/Content/" then "Heading", "Subject",
// "Message"; "Panel/Buttons/" then "Cancel", "Send".
class ContactForm : public ScreenView {
public:
    // The drop-down's first option, which names no subject.
    static constexpr const char* placeholder = "Choose a subject";

    ContactForm();

    void Show();
    void Send();
    void ContactCallback(std::optional<std::string> error);

    ui::Dropdown* subjectDropdown = nullptr;
    ui::TextArea* messageField = nullptr;

protected:
    void BuildView(ui::Widget& root) override;
};

} // namespace talemoot
