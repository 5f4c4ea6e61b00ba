/*
 * Collects a subject and a message, checks both and sends them through APIWrapper behind a loading
 * screen. Send starts the request and ContactCallback ends it, closing the form on success or
 * leaving it open for another try on an error.
 */
#include "screens/lobby/ContactForm.h"

#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "screens/common/LoadingView.h"
#include "sync/APIWrapper.h"
#include "ui/Dropdown.h"
#include "ui/Label.h"
#include "ui/RichText.h"
#include "ui/TextArea.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

namespace talemoot {

namespace {

// Spaces, tabs and line breaks only.
bool Blank(std::string_view text) {
    // True for an empty text as well, so Send needs no separate check for that.
    return std::ranges::all_of(text, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

} // namespace

ContactForm::ContactForm()
    : ScreenView("ContactForm") {
    SetActive(false);
}

void ContactForm::Show() {
    SetActive(true);
}

void ContactForm::BuildView(ui::Widget& root) {
    const Controls::ModalForm form = Controls::AddModalForm(root);
    auto& heading = Controls::AddText(form.content, "Heading", 20);
    heading.richText = true;
    heading.SetText("<b>Contact the developers</b>");
    subjectDropdown = &form.content.AddChild<ui::Dropdown>("Subject");
    // The placeholder must stay first, because Send treats index 0 as no choice.
    subjectDropdown->SetOptions({placeholder, "Bug report", "Feature request", "Question", "Other"});
    messageField = &form.content.AddChild<ui::TextArea>("Message");
    messageField->fontSize = Controls::fontSize;
    messageField->placeholder = "Your message";
    messageField->sizeHints.minHeight = 160;
    Controls::AddButton(form.buttons, "Cancel", "Cancel", [this] { SetActive(false); });
    Controls::AddButton(form.buttons, "Send", "Send", [this] { Send(); });
}

void ContactForm::Send() {
    // Both pointers are null until BuildView has run.
    if (subjectDropdown == nullptr || messageField == nullptr) {
        return;
    }
    const int32_t chosen = subjectDropdown->Index();
    const auto& options = subjectDropdown->Options();
    // Index 0 and negative ones count as not chosen, and the upper bound guards the lookup below.
    // Index 2 passes and sends "Feature request" as the subject.
    if (chosen <= 0 || static_cast<std::size_t>(chosen) >= options.size()) {
        DialogView::Prompt("Please choose a subject.");
        return;
    }
    const std::string message = messageField->Text();
    if (Blank(message)) {
        DialogView::Prompt("Please provide a message.");
        return;
    }
    APIWrapper* api = APIWrapper::instance;
    // Tested before the loading screen goes up, since without a request no callback would take it
    // down.
    if (api == nullptr) {
        return;
    }
    LoadingView::Show("Sending");
    api->Contact(options[static_cast<std::size_t>(chosen)], message,
                 [this](std::optional<std::string> error) { ContactCallback(std::move(error)); });
}

void ContactForm::ContactCallback(std::optional<std::string> error) {
    // Hidden on both outcomes, before the prompt appears.
    LoadingView::Hide();
    if (error) {
        DialogView::Prompt(ui::LiteralText(*error));
        return;
    }
    SetActive(false);
    DialogView::Prompt("Message sent. Thanks for contacting us!");
}

} // namespace talemoot
