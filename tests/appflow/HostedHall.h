#pragma once

#include "integration/ClientProcess.h"
#include "integration/client/Words.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot::testing {

// The GM gwen, on a device of her own, makes the game "Hall", which piet joins, draws its floor
// ("draw x y width height tile") and places piet's adventurer 100000001 on the square ("x,y").
// Gives piet's player id.
inline std::string HostHallFor(integration::ClientProcess& gm, integration::ClientProcess& joiner,
                               const std::string& floor, const std::string& square) {
    gm.Ok("signup gwen@example.com secret1");
    const std::string playerId = joiner.Ok("signup piet@example.com secret1");
    const std::vector<std::string> created = integration::Words(gm.Ok("create Hall"));
    if (created.size() != 2u) {
        ADD_FAILURE() << "the game was not made";
        return playerId;
    }
    EXPECT_EQ(joiner.Ok("join " + created[1]), created[0]);
    gm.Ok("connect " + created[0]);
    gm.Ok("draw " + floor);
    gm.Ok(R"j(records [{"type":"place","model":"adventurer","entity_id":"100000001","position":")j" + square +
          R"j(","player_id":")j" + playerId + R"j("}])j");
    return playerId;
}

} // namespace talemoot::testing
