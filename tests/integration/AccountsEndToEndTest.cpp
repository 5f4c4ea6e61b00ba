// One device's account through the lobby's own objects against the real server: the account
// forms, the games list and the sign-out that forgets the device's saved games.
#include "ClientProcess.h"
#include "ServerProcess.h"
#include "integration/client/Words.h"

#include <QtCore/QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace talemoot::integration {
namespace {

using Texts = std::vector<std::string>;

// The items a listing command answers with: its lines "PREFIX ITEM", then "ok COUNT".
Texts Listed(ClientProcess& client, const std::string& command, const std::string& prefix) {
    const Answer answer = client.Call(command);
    EXPECT_TRUE(answer.ok) << client.Name() << " " << command << ": " << answer.text;
    Texts items;
    for (const std::string& line : answer.lines) {
        EXPECT_TRUE(line.starts_with(prefix)) << client.Name() << ": " << line;
        items.push_back(line.substr(std::min(prefix.size(), line.size())));
    }
    EXPECT_EQ(answer.text, std::to_string(items.size())) << client.Name() << " " << command;
    return items;
}

// The data folder's files, as the device lists them.
Texts Files(ClientProcess& client) {
    return Listed(client, "files", "file ");
}

// The files that are saved logs or snapshots.
bool IsSavedGame(const std::string& name) {
    return name.starts_with("saved_logs_") || name.starts_with("saved_state_");
}

Texts SavedGames(const Texts& files) {
    Texts saved;
    std::copy_if(files.begin(), files.end(), std::back_inserter(saved), IsSavedGame);
    return saved;
}

// The games list the device fetched, as "ID NAME", sorted.
Texts ListedGames(ClientProcess& client) {
    Texts games = Listed(client, "games", "game ");
    std::sort(games.begin(), games.end());
    return games;
}

std::string CreatedGameId(ClientProcess& client, const std::string& name) {
    const auto words = Words(client.Ok("create " + name));
    EXPECT_EQ(words.size(), 2u) << client.Name();
    return words.empty() ? std::string() : words[0];
}

// Nothing reported as an error, and no dialog but the expected ones.
void ExpectOnlyPrompts(ClientProcess& client, const Texts& expected) {
    EXPECT_EQ(client.Reports(), Texts{}) << client.Name();
    Texts prompts;
    for (const std::string& event : client.AllEvents()) {
        if (event.starts_with("prompt ")) {
            prompts.push_back(event.substr(7));
        }
    }
    EXPECT_EQ(prompts, expected) << client.Name();
}

TEST(AccountsEndToEndTest, TheFormsSignUpAndInTheGamesAreListedAndSignOutForgetsEverySavedGame) {
    ServerProcess server;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string email = "ada@example.com";
    const std::string password = "secret1";
    const std::string signedOut = "You've been signed out.";
    {
        ClientProcess device("ada", server.Port(), folder.path());
        EXPECT_EQ(device.Ok("form"), "signup");
        const std::string playerId = device.Ok("ui-signup " + email + " " + password);
        ASSERT_FALSE(playerId.empty());
        EXPECT_EQ(device.Ok("form"), "games");
        device.Ok("signout");
        EXPECT_EQ(device.Ok("form"), "signin");
        EXPECT_EQ(device.Ok("ui-signin " + email + " " + password), playerId);
        EXPECT_EQ(device.Ok("form"), "games");

        // Two games opened one after the other: each leaves its logs and its snapshot.
        const std::string crypt = CreatedGameId(device, "Crypt");
        const std::string keep = CreatedGameId(device, "Keep");
        ASSERT_FALSE(crypt.empty());
        ASSERT_FALSE(keep.empty());
        for (const std::string& game : {crypt, keep}) {
            device.Ok("connect " + game);
            EXPECT_EQ(device.Ok("idle 1"), "1") << game;
        }
        Texts expectedSaved{"saved_logs_" + crypt + ".json", "saved_logs_" + keep + ".json",
                            "saved_state_" + crypt + ".json", "saved_state_" + keep + ".json"};
        std::sort(expectedSaved.begin(), expectedSaved.end());
        EXPECT_EQ(SavedGames(Files(device)), expectedSaved);

        Texts expectedGames{crypt + " Crypt", keep + " Keep"};
        std::sort(expectedGames.begin(), expectedGames.end());
        EXPECT_EQ(ListedGames(device), expectedGames);

        device.Ok("signout");
        EXPECT_EQ(device.Ok("form"), "signin");
        EXPECT_EQ(SavedGames(Files(device)), Texts{});
        ExpectOnlyPrompts(device, {signedOut, signedOut});
    }

    // The sign-in token was held in memory only: a new start finds no account and no saved game.
    ClientProcess restarted("ada-restarted", server.Port(), folder.path());
    EXPECT_EQ(restarted.Ok("form"), "signup");
    EXPECT_EQ(SavedGames(Files(restarted)), Texts{});
    ExpectOnlyPrompts(restarted, {});
}

} // namespace
} // namespace talemoot::integration
