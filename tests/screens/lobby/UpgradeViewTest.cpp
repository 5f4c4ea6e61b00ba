/*
 * Plays the version check from request to result: the view coming on screen asks the server, and
 * the answer makes it hide, stay up over the lobby or report an error in a dialog. The fixture
 * sets the server address before any test attaches the view, because Open starts the check. Answer
 * then delivers a reply and runs the frame that brings it to the view. Tests read the outcome from
 * the panels shown, the store link, the number of requests and whether the lobby's Play button can
 * be clicked.
 */
#include "screens/lobby/UpgradeView.h"

#include "platform/UrlOpener.h"
#include "screens/common/DialogView.h"
#include "support/FakeServerPorts.h"
#include "support/LayoutChecks.h"
#include "support/TestEnvironment.h"
#include "sync/APIWrapper.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Label.h"
#include "ui/MonospaceTextMetrics.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Texts = std::vector<std::string>;

// The release and beta channels have their own version and link. As text, 1.10 sorts before 1.9,
// so a plain string ordering would miss this update.
constexpr std::string_view document = R"({"other_version":"1.10","other_url":"https://store/app",)"
                                      R"("other_beta_version":"2.0","other_beta_url":"https://store/beta"})";

// The version check over a lobby with one control of its own, on a phone-sized canvas; the app is
// at version 1.9.
class UpgradeViewTest : public ::testing::Test {
protected:
    UpgradeViewTest() {
        EXPECT_TRUE(api.SetBaseUrl("https://h/prod/"));
        ports.device.details.appVersion = "1.9";
        canvas.SetScreenSize(390, 844);
        lobbyLayer.AddChild<ui::Button>("Play");
    }

    // Puts the view on screen, which starts the check.
    void Open() {
        view.AttachView(lobbyLayer);
        dialog.AttachView(canvas);
        canvas.Update();
    }
    void Answer(std::int64_t code, std::string body) {
        ports.http.Answer(code, std::move(body));
        // The ports are built on the scene's dispatch queue, so the reply needs a scene frame
        // after the request has finished, and the canvas update comes last to show the result.
        EXPECT_TRUE(ports.http.WaitIdle());
        env.Frames(1);
        canvas.Update();
    }
    bool Shown(const std::string& part) {
        const ui::Widget* widget = canvas.Find("Canvas/Lobby/UpgradeView/Column/" + part);
        return widget != nullptr && widget->IsActiveInHierarchy();
    }
    std::string TextAt(const std::string& part) {
        const auto* label =
            dynamic_cast<const ui::Label*>(canvas.Find("Canvas/Lobby/UpgradeView/Column/" + part));
        // A missing label returns a text naming its path, so a failed comparison tells it apart
        // from an empty label.
        return label != nullptr ? label->Text() : "(no text at " + part + ")";
    }
    // Which of the panels and the beta control are shown, in the order of the view.
    Texts ShownParts() {
        // Comparing the whole list also proves what is hidden: UpdateRequired alone means the beta
        // control inside it is not shown.
        Texts shown;
        for (const char* part :
             {"Checking", "UpdateRequired", "UpdateRequired/StopUsingBeta", "NewAppRequired"}) {
            if (Shown(part)) {
                shown.emplace_back(part);
            }
        }
        return shown;
    }
    std::size_t Requests() const { return ports.http.Requests().size(); }

    testing::TestEnvironment env;
    // The order of these members matters: the ports need the scene's queue, and the API wrapper
    // needs the ports.
    testing::FakeServerPorts ports{env.scene.GetDispatchQueue()};
    APIWrapper& api = env.scene.Create<APIWrapper>(ports.Ports());
    DialogView& dialog = env.scene.Create<DialogView>();
    platform::MemoryUrlOpener urls;
    UpgradeView& view = env.scene.Create<UpgradeView>(urls);
    ui::MonospaceTextMetrics metrics;
    ui::Canvas canvas{metrics};
    ui::Widget& lobbyLayer = canvas.AddChild("Lobby");
};

TEST_F(UpgradeViewTest, AFailedCheckIsPromptedAndLeavesTheLobbyUsable) {
    // The first pass fails with an HTTP status, the second with no connection. Both use the same
    // view, which the first failure hid, so it is activated again before Open.
    for (const bool network : {false, true}) {
        view.SetActive(true);
        Open();
        ASSERT_EQ(ports.http.Requests().back().url, "https://h/prod/version");
        EXPECT_EQ(ShownParts(), Texts{"Checking"});
        EXPECT_EQ(TextAt("CurrentVersion"), "1.9");
        // While the check runs, the view keeps taps from reaching the lobby.
        EXPECT_FALSE(canvas.Click("Canvas/Lobby/Play"));

        if (network) {
            ports.http.FailNetwork("Connection refused");
            EXPECT_TRUE(ports.http.WaitIdle());
            env.Frames(1);
            canvas.Update();
        } else {
            Answer(502, "bad gateway");
        }
        // Both failures share one prefix; the detail is the response body or the network error.
        EXPECT_EQ(dialog.Message(), std::string("Error checking for latest version: ") +
                                        (network ? "Connection refused" : "bad gateway"));
        EXPECT_EQ(dialog.Buttons(), Texts{"OK"});
        EXPECT_FALSE(view.ActiveSelf());
        EXPECT_TRUE(canvas.Click("Canvas/Dialog/Panel/Buttons/Button0"));
        EXPECT_TRUE(canvas.Click("Canvas/Lobby/Play"));
    }
}

TEST_F(UpgradeViewTest, ARequiredUpdateStaysOverTheLobbyAndOpensTheStore) {
    Open();
    Answer(200, std::string(document));
    EXPECT_TRUE(view.ActiveSelf());
    EXPECT_EQ(ShownParts(), Texts{"UpdateRequired"});
    EXPECT_EQ(TextAt("UpdateRequired/NewVersion"), "1.10");
    EXPECT_EQ(view.url, "https://store/app");
    EXPECT_FALSE(canvas.Click("Canvas/Lobby/Play"));
    EXPECT_EQ(testing::LayoutFaults(*view.View(), canvas), Texts{});

    EXPECT_TRUE(canvas.Click("Canvas/Lobby/UpgradeView/Column/UpdateRequired/GetUpgrade"));
    EXPECT_EQ(urls.opened, Texts{"https://store/app"});
    EXPECT_TRUE(dialog.History().empty());

    // The lobby back on screen after a game: the check runs again.
    lobbyLayer.SetActive(false);
    canvas.Update();
    lobbyLayer.SetActive(true);
    canvas.Update();
    // One request from Open and one from the lobby's return; the earlier result gives way to the
    // checking panel.
    EXPECT_EQ(Requests(), 2U);
    EXPECT_EQ(ShownParts(), Texts{"Checking"});
}

TEST_F(UpgradeViewTest, OnTheBetaChannelTheVersionSaysSoAndLeavingBetaChecksAgainAtOnce) {
    // Stored before Open, since the check that starts there already depends on the channel.
    ports.settings.SetString("beta", "true");
    Open();
    Answer(200, std::string(document));
    EXPECT_EQ(ShownParts(), (Texts{"UpdateRequired", "UpdateRequired/StopUsingBeta"}));
    EXPECT_EQ(TextAt("UpdateRequired/NewVersion"), "2.0 (Beta)");
    EXPECT_EQ(view.url, "https://store/beta");
    // The beta variant shows an extra control, so its layout is checked on a narrow portrait
    // screen and on a wide landscape one.
    for (const auto& [width, height] : {std::pair{390.0f, 844.0f}, std::pair{1280.0f, 800.0f}}) {
        canvas.SetScreenSize(width, height);
        canvas.Update();
        EXPECT_EQ(testing::LayoutFaults(*view.View(), canvas), Texts{}) << width;
    }

    ASSERT_TRUE(canvas.Click("Canvas/Lobby/UpgradeView/Column/UpdateRequired/StopUsingBeta"));
    // No frame or canvas update runs after the click, so the key's removal, the second request and
    // the return to the checking panel all have to happen within the click itself.
    EXPECT_FALSE(ports.settings.HasKey("beta"));
    EXPECT_EQ(Requests(), 2U);
    EXPECT_EQ(ShownParts(), Texts{"Checking"});

    // The same document now yields the release entry, because the beta key is gone.
    Answer(200, std::string(document));
    EXPECT_EQ(ShownParts(), Texts{"UpdateRequired"});
    EXPECT_EQ(TextAt("UpdateRequired/NewVersion"), "1.10");
    EXPECT_EQ(view.url, "https://store/app");
}

TEST_F(UpgradeViewTest, ANewAppRequiredKeepsTheViewUpWithItsOwnStoreLink) {
    Open();
    // Calls the callback directly with no version, just the new-app flag and its link; the request
    // sent by Open stays unanswered.
    view.VersionCallback(std::nullopt, true, "https://store/new-app", std::nullopt);
    canvas.Update();
    EXPECT_TRUE(view.ActiveSelf());
    EXPECT_EQ(ShownParts(), Texts{"NewAppRequired"});
    EXPECT_FALSE(canvas.Click("Canvas/Lobby/Play"));
    EXPECT_EQ(testing::LayoutFaults(*view.View(), canvas), Texts{});
    EXPECT_TRUE(canvas.Click("Canvas/Lobby/UpgradeView/Column/NewAppRequired/GetUpgrade"));
    EXPECT_EQ(urls.opened, Texts{"https://store/new-app"});
}

TEST_F(UpgradeViewTest, ACurrentAppHidesTheViewWhichChecksAgainWhenShownAgain) {
    // Equal to the release version in the document, so there is nothing to update to.
    ports.device.details.appVersion = "1.10";
    Open();
    Answer(200, std::string(document));
    EXPECT_FALSE(view.ActiveSelf());
    EXPECT_TRUE(dialog.History().empty());
    EXPECT_TRUE(canvas.Click("Canvas/Lobby/Play"));

    view.SetActive(true);
    // Activation alone sends the second request, before any frame or canvas update.
    EXPECT_EQ(Requests(), 2U);
    EXPECT_EQ(ShownParts(), Texts{"Checking"});
    Answer(200, std::string(document));
    EXPECT_FALSE(view.ActiveSelf());
}

} // namespace
} // namespace talemoot
