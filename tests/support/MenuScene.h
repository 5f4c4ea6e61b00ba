#pragma once

#include "screens/common/FlashView.h"
#include "support/LogScene.h"
#include "support/PhoneCanvas.h"
#include "sync/GamesManager.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace talemoot::testing {

// The open game "Crypt" of Gwen (the GM), Ann and Bob, connected and signed in on the fake server,
// listed in the games list, with the dialog, the loading cover and the notices on a phone.
class MenuScene {
public:
    MenuScene() {
        scene.Connect();
        scene.open.api.SetBaseUrl("http://127.0.0.1:8080/prod/");
        scene.open.api.SignIn("gwen@example.com", "secret", [](std::optional<std::string>) {});
        Answer(200, R"({"id":"gm-1","name":"Gwen","token":"t-1"})");
        scene.open.SignInAs(scene.open.gm);
        scene.open.game->invite_code = "K7Q2ZD";
        games.games.push_back(scene.open.game);
        scene.open.play.actionTakenSkipTurnLimit = 10;
        scene.dialog.AttachView(phone.canvas);
        scene.loading.AttachView(phone.canvas);
        flash.AttachView(phone.canvas);
        // The connection's cover waits for logs no test sends.
        LoadingView::Hide();
    }

    // The server answers the oldest request waiting.
    void Answer(std::int64_t code, std::string body) {
        scene.open.ports.http.Answer(code, std::move(body));
        ASSERT_TRUE(scene.open.ports.http.WaitIdle());
        scene.Frames(1);
    }
    // The paths asked for, without the server's address and the query.
    std::vector<std::string> Asked() const {
        std::vector<std::string> paths;
        for (const auto& request : scene.open.ports.http.Requests()) {
            const std::size_t start = request.url.find("/prod/") + 6;
            paths.push_back(request.url.substr(start, request.url.find('?') - start));
        }
        return paths;
    }
    bool Tap(std::string_view path) { return phone.canvas.Click(std::string(path)); }
    // The dialog's "Confirm".
    void Confirm() {
        ASSERT_TRUE(scene.dialog.IsShowing());
        scene.dialog.Press(0);
    }

    LogScene scene;
    PhoneCanvas phone;
    GamesManager& games = scene.env.scene.Create<GamesManager>();
    FlashView& flash = scene.env.scene.Create<FlashView>();
};

} // namespace talemoot::testing
