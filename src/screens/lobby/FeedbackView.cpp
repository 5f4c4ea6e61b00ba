/*
 * Offers the feedback choices in a dialog and opens the matching page or the contact form. Show
 * passes Click as the dialog's callback, and Click picks the action by button index alone,
 * ignoring the label.
 */
#include "screens/lobby/FeedbackView.h"

#include "screens/common/DialogView.h"
#include "screens/common/ExternalLink.h"
#include "screens/lobby/ContactForm.h"

#include <utility>

namespace talemoot {

FeedbackView::FeedbackView(platform::UrlOpener& opener, FeedbackLinks pages)
    : SceneObject("FeedbackView")
    , urls(opener)
    , links(std::move(pages)) {}

void FeedbackView::Show() {
    // The order of these labels is tied to the cases in Click: "View Backlog" is third, so it
    // arrives as index 2. A new or moved label needs its case changed too.
    DialogView::Show("<b>Feedback</b>",
                     {"Reddit", "Discord", "View Backlog", "Report Bugs / Contact Developers", "Cancel"},
                     [this](int index, const std::string& text) { Click(index, text); },
                     {.useVerticalButtons = true, .allowBackgroundCancel = true});
}

void FeedbackView::Click(int index, const std::string&) {
    switch (index) {
    case 0:
        Reddit();
        break;
    case 1:
        Discord();
        break;
    case 2:
        Backlog();
        break;
    case 3:
        Contact();
        break;
    default:
        // "Cancel" and a tap on the background.
        break;
    }
}

void FeedbackView::Reddit() {
    OpenExternalUrl(urls, links.forum);
}

void FeedbackView::Discord() {
    OpenExternalUrl(urls, links.chatInvite);
}

void FeedbackView::Backlog() {
    OpenExternalUrl(urls, links.backlog);
}

void FeedbackView::Contact() {
    // With no contact form set, the choice does nothing.
    if (contactForm != nullptr) {
        contactForm->Show();
    }
}

} // namespace talemoot
