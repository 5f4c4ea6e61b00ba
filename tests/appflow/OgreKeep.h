#pragma once

#include "AppWindow.h"
#include "board/ModelManager.h"
#include "integration/Accounts.h"
#include "integration/ClientProcess.h"
#include "rules/Entity.h"
#include "server/TestServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

namespace talemoot::testing {

inline constexpr const char* keepOgreId = "200000001";

// The window's ogre, or null.
inline Entity* KeepOgre(const AppWindow& window) {
    return window.app->scene.FindFirst<ModelManager>()->GetEntity(keepOgreId);
}

// The GM gwen makes the game "Keep" on a device of her own, draws its floor and places the ogre
// at 3,1 (its "place" record with the extra fields, `,"key":"value"` each), then signs in to it in
// the window, where the ogre comes.
inline void OpenOgreKeep(integration::ClientProcess& gm, AppWindow& window,
                         const std::string& extraFields = {}) {
    integration::Account(gm);
    const integration::CreatedGame game = integration::Create(gm, "Keep");
    gm.Ok("connect " + game.id);
    gm.Ok("draw 0 0 6 4 stone_floor:0:");
    gm.Ok(R"j(records [{"type":"place","model":"ogre","entity_id":")j" + std::string(keepOgreId) +
          R"j(","position":"3,1","name":"Ogre")j" + extraFields + "}]");
    ASSERT_TRUE(window.SignInAndOpenFirstGame("gwen@example.com"));
    ASSERT_TRUE(window.RunUntil([&] { return KeepOgre(window) != nullptr; }));
    window.RunFor(500);
}

// The window tests of the ogre's keep, at the size each case is given: the local server, the GM's
// other device gwen and the app's window, whose state is printed when a case failed.
class OgreKeepFlow : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    Entity* Ogre() const { return KeepOgre(window); }
    // The keep with an ogre of 7 hit points.
    void Furnish() { OpenOgreKeep(gm, window, R"j(,"hp":"7")j"); }
    nlohmann::json OgreState() { return nlohmann::json::parse(gm.Ok(std::string("state ") + keepOgreId)); }

    server::testing::TestServer server;
    integration::ClientProcess gm{"gwen", server.Port()};
    AppWindow window{server.Origin(), std::get<0>(GetParam()), std::get<1>(GetParam())};
};

} // namespace talemoot::testing
