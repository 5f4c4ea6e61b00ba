#pragma once

#include "screens/lobby/CreateGameView.h"
#include "screens/lobby/GamesView.h"
#include "screens/lobby/JoinGameView.h"
#include "support/CountingTextMetrics.h"
#include "support/LobbyScene.h"
#include "ui/Canvas.h"
#include "ui/Label.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace talemoot::testing {

// The lobby over the fake server with its games list and forms drawn on a phone-sized canvas, the
// loading cover and the dialog over them, as the app lays them out.
class LobbyOnCanvas : public ::testing::Test {
protected:
    static constexpr std::string_view list = "Canvas/GamesView/Scroll/Viewport/Content/";

    LobbyOnCanvas() {
        lobby.ports.device.details.appVersion = "1.4.2";
        canvas.SetScreenSize(390, 844);
    }

    // Starts with the sign-in of "p-1" stored: the games view is shown and its fetch waits.
    void StartSignedIn() {
        lobby.ports.credentials.Write("token", "tok-1");
        lobby.ports.settings.SetString("player_id", "p-1");
        lobby.Start();
        View().AttachView(canvas);
        lobby.loading->AttachView(canvas);
        lobby.dialog->AttachView(canvas);
        canvas.Update();
    }
    // The server answers the oldest waiting request; then a frame and the canvas's update.
    void Answer(std::int64_t code, std::string body) {
        lobby.Answer(code, std::move(body));
        canvas.Update();
    }
    void Frames(int count, double frameS) {
        lobby.env.Frames(count, frameS);
        canvas.Update();
    }

    GamesView& View() const { return lobby.accounts->gamesView; }
    std::string TextAt(std::string_view path) {
        const auto* label = dynamic_cast<const ui::Label*>(canvas.Find(path));
        return label != nullptr ? label->Text() : "<no label at " + std::string(path) + ">";
    }
    bool Shown(std::string_view path) {
        const ui::Widget* widget = canvas.Find(path);
        return widget != nullptr && widget->IsActiveInHierarchy();
    }
    std::size_t Requests() const { return lobby.ports.http.Requests().size(); }
    std::string LastUrl() const {
        const auto requests = lobby.ports.http.Requests();
        return requests.empty() ? std::string() : requests.back().url;
    }

    LobbyScene lobby;
    CountingTextMetrics metrics;
    ui::Canvas canvas{metrics};
};

} // namespace talemoot::testing
