/*
 * Works the contact form on a phone canvas as a player would: pick a subject, type a message,
 * press Send, then look at the dialog, the recorded HTTP requests and the form's own state. The
 * fixture starts the lobby and shows the form before each test. A recorded request stays open
 * until lobby.Answer gives its reply, so a test can check the form both while it waits and
 * afterwards.
 */
#include "screens/lobby/ContactForm.h"

#include "platform/Url.h"
#include "support/LobbyScene.h"
#include "support/PhoneCanvas.h"
#include "ui/Dropdown.h"
#include "ui/RichText.h"
#include "ui/TextArea.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

constexpr const char* content = "Canvas/ContactForm/Panel/Body/Viewport/Content/";
constexpr const char* send = "Canvas/ContactForm/Panel/Buttons/Send";

// The form on a phone over the lobby, the maker's site set, signed in as Ann.
class ContactFormTest : public ::testing::Test, protected testing::PhoneCanvas {
protected:
    ContactFormTest() {
        // Stored before Start so that the lobby starts with it; it comes back in the request URL
        // as ann%40example.com.
        lobby.ports.settings.SetString("email", "ann@example.com");
        lobby.Start();
        EXPECT_TRUE(lobby.api->SetMakerSiteUrl("https://maker.example/"));
        form.AttachView(canvas);
        lobby.dialog->AttachView(canvas);
        form.Show();
        canvas.Update();
    }
    // The number counts the placeholder at 0, so 1 is "Bug report" and 2 is "Feature request".
    void Choose(int32_t subject) {
        ASSERT_TRUE(canvas.Click(std::string(content) + "Subject/Button"));
        canvas.Update();
        ASSERT_TRUE(canvas.Click(std::string(content) + "Subject/List/Option" + std::to_string(subject)));
    }
    void Type(const std::string& text) {
        ASSERT_TRUE(canvas.EditText(std::string(content) + "Message", text));
    }
    void Send() {
        ASSERT_TRUE(canvas.Click(send));
        canvas.Update();
    }
    std::size_t Requests() const { return lobby.ports.http.Requests().size(); }

    testing::LobbyScene lobby;
    // Must stay below lobby: members are built in the order they are declared, and the form is
    // created in the lobby's scene.
    ContactForm& form = lobby.env.scene.Create<ContactForm>();
};

TEST_F(ContactFormTest, ASubjectAndAMessageAreAskedForBeforeAnythingIsSent) {
    EXPECT_EQ(
        form.subjectDropdown->Options(),
        (std::vector<std::string>{"Choose a subject", "Bug report", "Feature request", "Question", "Other"}));
    const std::size_t before = Requests();
    Type("The dice roll twice");
    Send();
    // A message is already typed, so this prompt shows that the subject is checked first.
    EXPECT_EQ(lobby.dialog->Message(), "Please choose a subject.") << "whatever the message holds";
    lobby.dialog->Press(0);
    canvas.Update();
    Choose(1);
    // Spaces, a newline and a tab alone count as no message.
    Type("  \n\t ");
    Send();
    EXPECT_EQ(lobby.dialog->Message(), "Please provide a message.");
    EXPECT_EQ(Requests(), before);
}

TEST_F(ContactFormTest, ASentMessageClosesTheFormAndAnErrorKeepsItAsItWas) {
    Choose(2);
    Type("Let me <b>roll</b> in secret");
    const std::size_t before = Requests();
    Send();
    ASSERT_EQ(Requests(), before + 1);
    const std::string url = lobby.ports.http.Requests().back().url;
    EXPECT_EQ(lobby.ports.http.Requests().back().method, platform::HttpMethod::post);
    EXPECT_TRUE(url.starts_with("https://maker.example/contact.json?api=true&email=ann%40example.com&body="));
    EXPECT_NE(url.find(platform::EscapeUrlValue("subject: Feature request\n")), std::string::npos);
    EXPECT_TRUE(lobby.loading->Showing());

    lobby.Answer(500, "Mailbox <i>full</i>");
    EXPECT_FALSE(lobby.loading->Showing());
    // Tags in the server's text must appear as plain characters and not style the prompt.
    EXPECT_EQ(lobby.dialog->Message(), ui::LiteralText("Mailbox <i>full</i>"));
    EXPECT_TRUE(form.ActiveSelf());
    EXPECT_EQ(form.messageField->Text(), "Let me <b>roll</b> in secret");
    EXPECT_EQ(form.subjectDropdown->Index(), 2);

    lobby.dialog->Press(0);
    // Nothing is chosen or typed again: the input kept after the error is what goes out.
    Send();
    lobby.Answer(200, "");
    EXPECT_FALSE(form.ActiveSelf());
    EXPECT_EQ(lobby.dialog->Message(), "Message sent. Thanks for contacting us!");
}

} // namespace
} // namespace talemoot
