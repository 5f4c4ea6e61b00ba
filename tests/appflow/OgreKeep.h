#pragma once

#include "AppWindow.h"
#include "board/ModelManager.h"
#include "integration/Accounts.h"
#include "integration/ClientProcess.h"
#include "rules/Entity.h"

#include <gtest/gtest.h>
#include <string>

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

} // namespace talemoot::testing
