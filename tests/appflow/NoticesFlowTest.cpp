// The push question after a game's load, and the settings' test banner with real input: dragged up
// it goes, tapped it opens its game.
#include "AppWindow.h"
#include "platform/UrlOpener.h"
#include "screens/common/DialogView.h"
#include "server/TestServer.h"

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using namespace testing::paths;

using testing::ScreenSize;

// The path ends in a slash so that child names can be appended directly. The banner's path has
// none, because the panel itself is clicked and dragged, so its label is reached with "/Game".
const std::string settingsView = "Canvas/Lobby/SettingsView/Column/";
const std::string banner = "Canvas/NotificationView/Panel";
constexpr const char* pushQuestion =
    "Receive notifications when other players take actions and send messages?";

// Runs the push question and the test banner against a local server, once per window size in the
// suite at the end.
class NoticesFlow : public ::testing::TestWithParam<ScreenSize> {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }
    // Compares the whole message, so another dialog that happens to be open does not count as the
    // push question. No dialog instance yet also means not asked.
    bool Asked() const {
        const DialogView* dialog = DialogView::Instance();
        return dialog != nullptr && dialog->IsShowing() && dialog->Message() == pushQuestion;
    }
    // Short-circuits: if the click fails, there is no waiting for a banner. Visibility alone is
    // not enough; the label must already name the game, so callers get a filled banner.
    bool TestBanner() {
        return window.Click(settingsView + "TestNotification") && window.RunUntil([&] {
            return window.Shows(banner) && window.LabelText(banner + "/Game") == "Crypt of Ash";
        });
    }

    // Declared before the window, whose constructor needs the origin. Members are destroyed in
    // reverse order, so the server also outlives the window.
    server::testing::TestServer server;
    testing::AppWindow window{server.Origin(), GetParam().width, GetParam().height};
};

TEST_P(NoticesFlow, ThePushQuestionComesOnceAndTheTestBannerGoesUpOrOpensItsGame) {
    // The other window tests have the question answered; this one starts as a new user does.
    window.app->settings.DeleteKey("prompted_for_push");
    testing::OpenNewGame(window);
    ASSERT_TRUE(window.RunUntil([&] { return Asked(); }));
    window.Save(window.Grab(), QStringLiteral("notices-push-question"));
    ASSERT_TRUE(window.Click(testing::DialogButton(1)));
    // The question was declined, yet the key reads "true": it records that the user was asked, not
    // what they answered.
    EXPECT_EQ(window.app->settings.Find("prompted_for_push"), "true");

    ASSERT_TRUE(window.ExitGame());
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(games + "Header/AccountButton"); }));
    ASSERT_TRUE(window.Click(games + "Header/AccountButton"));
    ASSERT_TRUE(window.Click(account + "Settings"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(settingsView + "TestNotification"); }));

    ASSERT_TRUE(TestBanner());
    window.RunFor(500);
    window.Save(window.Grab(), QStringLiteral("notices-banner"));
    // Up by 11 pixels with the mouse, in steps, as a finger would.
    const QPoint from = window.PixelsOf(banner).center();
    // The drag is sent as separate press, move and release events, with the app running in between
    // so that it handles each one while the button is down.
    QTest::mousePress(&window.view, Qt::LeftButton, Qt::NoModifier, from);
    window.RunFor(50);
    // Step 1 is one pixel above the press point and step 11 is eleven above it, which is also
    // where the release happens, so the release adds no jump of its own.
    for (int step = 1; step <= 11; ++step) {
        QTest::mouseMove(&window.view, from - QPoint(0, step));
        window.RunFor(20);
    }
    QTest::mouseRelease(&window.view, Qt::LeftButton, Qt::NoModifier, from - QPoint(0, 11));
    // The limit tells a dismissal by the drag from the banner simply running out: the fixed waits
    // since it appeared (500 + 50 + 11 × 20 = 770 ms) plus these 2000 ms stay below its 4 s.
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows(banner); }, 2000)) << "well before its 4 s";

    // The drag removed the first banner, so the tap needs a new one.
    ASSERT_TRUE(TestBanner());
    window.RunFor(400);
    ASSERT_TRUE(window.Click(banner));
    ASSERT_TRUE(window.RunUntil([&] { return window.ShowsGame(); }));
    // An absence can only be checked after giving the question time to appear, hence the wait once
    // the game shows.
    window.RunFor(1500);
    EXPECT_FALSE(Asked()) << "declined once, never again";
}

// The product's and the maker's web site on a loopback port: "tutorials.json" gets two sections,
// anything else an empty 200; every request line is kept.
class LoopbackSites {
public:
    // No port is given, so the system picks a free one and parallel runs do not collide; Origin()
    // reads the chosen port afterwards.
    LoopbackSites() {
        EXPECT_TRUE(listener.listen(QHostAddress::LocalHost));
        QObject::connect(&listener, &QTcpServer::newConnection, [this] {
            // Takes connections until none is pending, when the call returns null. The sockets
            // belong to the listener and are deleted with it.
            while (QTcpSocket* socket = listener.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { Answer(*socket); });
            }
        });
    }
    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(listener.serverPort()) + "/"; }

    // In order of arrival, so the last element is the latest request.
    std::vector<std::string> requests;

private:
    // Keeps the text before the first line break, such as "POST /contact.json?... HTTP/1.1", then
    // answers and closes; each connection serves one exchange.
    void Answer(QTcpSocket& socket) {
        const QByteArray head = socket.readAll();
        const QByteArray line = head.left(head.indexOf("\r\n"));
        requests.push_back(line.toStdString());
        const QByteArray body = line.contains("tutorials.json")
                                    ? R"({"sections":[{"title":"First steps","tutorials":[
                      {"title":"Your first map","description":"Floors and walls","url":"https://example.com/map"},
                      {"title":"A file","description":"","url":"file:///etc/passwd"}]},
                    {"title":"Combat","tutorials":[{"title":"Initiative","description":"","url":"https://example.com/turns"}]}]})"
                                    : QByteArray();
        // The length is counted from the body's bytes, so it stays right when the JSON above is
        // edited, and is 0 for the empty answer.
        socket.write(
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
            QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // Closes only after the bytes just queued have been written, so the answer is not cut off.
        socket.disconnectFromHost();
    }

    QTcpServer listener;
};

class HelpFlow : public ::testing::TestWithParam<ScreenSize> {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }
    // Starts from the games list. Once the account view is open, the test clicks its entries
    // directly instead.
    bool OpenFromAccount(const std::string& entry) {
        return window.Click(games + "Header/AccountButton") && window.Click(account + entry);
    }
    bool ShowsMessage(const std::string& text) const {
        const DialogView* dialog = DialogView::Instance();
        return dialog != nullptr && dialog->IsShowing() && dialog->Message() == text;
    }

    server::testing::TestServer server;
    // The sites and the opener stand before the window because its options refer to them; the
    // opener is passed as a bare pointer and must outlive the window.
    LoopbackSites sites;
    platform::MemoryUrlOpener opened;
    testing::AppWindow window{server.Origin(), GetParam().width, GetParam().height,
                              [this](app::AppOptions& options) {
                                  // Both origins lead to the same listener, so a single request
                                  // list covers calls to either site.
                                  options.productSite = sites.Origin();
                                  options.makerSite = sites.Origin();
                                  options.urlOpener = &opened;
                              }};
};

// From the account view: the backlog page, a message through the contact form, and the tutorials.
TEST_P(HelpFlow, FeedbackOpensTheBacklogSendsAMessageAndTheTutorialsOpenTheirPages) {
    const std::string form = "Canvas/ContactForm/Panel/";
    const std::string list = "Canvas/TutorialsView/Panel/Body/Viewport/Content/Sections/";
    ASSERT_TRUE(window.SignUpAs("helper@example.com"));
    ASSERT_TRUE(OpenFromAccount("Feedback"));
    ASSERT_TRUE(window.RunUntil([&] { return ShowsMessage("<b>Feedback</b>"); }));
    window.Save(window.Grab(), QStringLiteral("help-feedback"));
    ASSERT_TRUE(window.Click(testing::DialogButton(2)));
    EXPECT_EQ(opened.opened, std::vector<std::string>{"https://talemoot.example/backlog"});

    ASSERT_TRUE(window.Click(account + "Feedback"));
    ASSERT_TRUE(window.RunUntil([&] { return ShowsMessage("<b>Feedback</b>"); }));
    ASSERT_TRUE(window.Click(testing::DialogButton(3)));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(form + "Buttons/Send"); }));
    ASSERT_TRUE(window.Click(form + "Body/Viewport/Content/Subject/Button"));
    ASSERT_TRUE(window.Click(form + "Body/Viewport/Content/Subject/List/Option1"));
    ASSERT_TRUE(window.Type(form + "Body/Viewport/Content/Message", "The dice roll twice"));
    window.Save(window.Grab(), QStringLiteral("help-contact"));
    ASSERT_TRUE(window.Click(form + "Buttons/Send"));
    // The thanks message marks the end of the exchange, so the request list is read only after
    // this wait.
    ASSERT_TRUE(window.RunUntil([&] { return ShowsMessage("Message sent. Thanks for contacting us!"); }));
    ASSERT_FALSE(sites.requests.empty());
    // A reference into the vector, used only before the tutorials are opened: a further request
    // may reallocate the vector and leave it dangling.
    const std::string& posted = sites.requests.back();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The address is expected percent-encoded, with %40 for the @ sign.
    EXPECT_EQ(posted.rfind("POST /contact.json?api=true&email=helper%40example.com&body=", 0), 0U) << posted;
    EXPECT_NE(posted.find("The%20dice%20roll%20twice"), std::string::npos) << posted;
    ASSERT_TRUE(window.Click(dialogOk));

    ASSERT_TRUE(window.Click(account + "Tutorials"));
    // The first of several items with the same name has no suffix and the second gets "#2", so
    // this waits until both sections are listed.
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(list + "Section#2/Title"); }));
    EXPECT_EQ(window.LabelText(list + "Section/Title"), "First steps");
    window.Save(window.Grab(), QStringLiteral("help-tutorials"));
    ASSERT_TRUE(window.Click(list + "Section/Tutorials/Tutorial/Open"));
    // This entry has a file address. The click itself must succeed, but the list checked next
    // still ends with the map page: nothing was handed to the opener for it.
    ASSERT_TRUE(window.Click(list + "Section/Tutorials/Tutorial#2/Open"));
    EXPECT_EQ(opened.opened,
              (std::vector<std::string>{"https://talemoot.example/backlog", "https://example.com/map"}));
}

// Each case runs at a narrow upright size and a wide one, with the size in the test's name.
INSTANTIATE_TEST_SUITE_P(Sizes, HelpFlow, ::testing::Values(ScreenSize{390, 844}, ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

INSTANTIATE_TEST_SUITE_P(Sizes, NoticesFlow, ::testing::Values(ScreenSize{390, 844}, ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

} // namespace
} // namespace talemoot
