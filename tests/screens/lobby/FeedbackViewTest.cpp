/*
 * Checks where each answer of the feedback dialog leads: to a web page, to the contact form, or
 * nowhere. The first test shows the dialog and answers it, then compares the recorded page
 * openings and the form's state. The second calls the page methods directly with links that must
 * be reported instead of opened.
 */
#include "screens/lobby/FeedbackView.h"

#include "screens/lobby/ContactForm.h"
#include "support/LobbyScene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

TEST(FeedbackViewTest, EachAnswerOpensItsPageOrTheFormAndCancelOrTheBackgroundOpenNothing) {
    // The answer is the button's index in the dialog, with -1 for a tap on the background. Answer
    // 1, for example, is the second button and opens the chat address.
    struct Case {
        int answer;
        Strings opened;
        bool form;
    };
    const std::vector<Case> cases{
        {0, {"https://forum.example/"}, false},
        {1, {"https://chat.example/invite"}, false},
        {2, {"https://example.com/backlog"}, false},
        {3, {}, true},
        {4, {}, false},
        {-1, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // A new lobby for each case, so pages opened and forms shown by one answer cannot count
        // for the next.
        testing::LobbyScene lobby;
        lobby.Start();
        auto& form = lobby.env.scene.Create<ContactForm>();
        auto& feedback = lobby.env.scene.Create<FeedbackView>(
            lobby.urls, FeedbackLinks{"https://forum.example/", "https://chat.example/invite",
                                      "https://example.com/backlog"});
        // Set before the dialog is answered, since answer 3 shows this form.
        feedback.contactForm = &form;
        feedback.Show();
        ASSERT_TRUE(lobby.dialog->IsShowing());
        EXPECT_EQ(lobby.dialog->Message(), "<b>Feedback</b>");
        EXPECT_EQ(lobby.dialog->Buttons(), (Strings{"Reddit", "Discord", "View Backlog",
                                                    "Report Bugs / Contact Developers", "Cancel"}));
        EXPECT_TRUE(lobby.dialog->VerticalButtons());
        // Kept apart from the buttons because -1 cast to std::size_t would become a huge index.
        if (c.answer < 0) {
            lobby.dialog->CancelOnBackground();
            EXPECT_FALSE(lobby.dialog->IsShowing()) << "a background tap closes it";
        } else {
            lobby.dialog->Press(static_cast<std::size_t>(c.answer));
        }
        EXPECT_EQ(lobby.urls.opened, c.opened);
        EXPECT_EQ(form.ActiveSelf(), c.form);
    }
}

TEST(FeedbackViewTest, APageThatIsNoWebAddressIsReportedAndNotOpened) {
    testing::LobbyScene lobby;
    lobby.Start();
    auto& feedback = lobby.env.scene.Create<FeedbackView>(
        lobby.urls, FeedbackLinks{"file:///etc/passwd", "javascript:alert(1)", ""});
    feedback.Reddit();
    feedback.Discord();
    feedback.Backlog();
    EXPECT_TRUE(lobby.urls.opened.empty());
    // One report for each of the three calls, so no refusal goes unnoticed.
    EXPECT_EQ(lobby.env.Reports().size(), 3U);
}

} // namespace
} // namespace talemoot
