/*
 * Runs an APIWrapper against fake ports that record the requests it sends and hand back scripted
 * replies, then checks addresses, callbacks, storage and log lines. A test starts a wrapper, makes
 * calls, scripts replies that are used up in the order of the calls, and runs a frame so that the
 * replies pass through the dispatch queue to the callbacks. Storage belongs to the fixture, not to
 * the wrapper, so starting a second wrapper in the same test plays an app restart. Calls that fail
 * before a request is sent need no frame: their callbacks run inside the call.
 */
#include "sync/APIWrapper.h"

#include "engine/DispatchQueue.h"
#include "platform/Files.h"
#include "platform/Url.h"
#include "support/FakeServerPorts.h"
#include "support/TempFolder.h"
#include "support/TestEnvironment.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"
#include "util/Utf16.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace talemoot {

using platform::HttpMethod;
using testing::FakeHttpClient;

namespace {

// Expected in place of the raw network text when the host name cannot be resolved. The comparison
// is exact, including the two spaces after the full stop.
constexpr std::string_view offlineText =
    "Error talking to server.  Are you sure you're connected to the internet?";

// Each test gets its own fixture object, so stored settings, credentials and recorded requests do
// not carry over from one test to the next.
class APIWrapperTest : public ::testing::Test {
protected:
    // A new object over the ports' storage, as at the app's start.
    APIWrapper& Start() {
        // Calling this twice in one test gives a second wrapper over the same settings and
        // credentials. The addresses are not part of that storage here, so they are set again each
        // time; a setter returns false for an address it refuses.
        APIWrapper& created = env.scene.Create<APIWrapper>(ports.Ports());
        EXPECT_TRUE(created.SetBaseUrl("https://h/prod/"));
        EXPECT_TRUE(created.SetProductSiteUrl("https://site/"));
        EXPECT_TRUE(created.SetMakerSiteUrl("https://maker/"));
        return created;
    }
    // A stored sign-in whose id and token both need escaping in a URL.
    APIWrapper& StartSignedIn() {
        // Written before Start so that the new wrapper finds a complete sign-in. In a query the id
        // becomes p%201 and the token t%26k%3Dn%2B1; left raw, the & and = in the token would read
        // as another parameter.
        ports.credentials.Write("token", "t&k=n+1");
        ports.settings.SetString("player_id", "p 1");
        ports.settings.SetString("player_name", "Gwen");
        return Start();
    }
    // Lets every scripted reply reach the queue, then runs one frame.
    void Frame() {
        // Without this wait a reply could be posted after the frame had run, and the test would
        // depend on thread timing. A failed ASSERT here returns from Frame alone; the calling test
        // carries on.
        ASSERT_TRUE(ports.http.WaitIdle());
        env.Frames(1);
    }
    // Gives an empty string when nothing was sent, so a comparison fails plainly; back() on an
    // empty vector would be undefined behaviour.
    std::string LastUrl() const {
        const auto requests = ports.http.Requests();
        return requests.empty() ? std::string() : requests.back().url;
    }
    bool Logged(std::string_view line) const { return env.Logged(line); }

    // Declared before ports, which is built with the scene's dispatch queue. Members are built in
    // this order and destroyed in reverse, so the queue is there for the whole life of ports.
    testing::TestEnvironment env;
    testing::FakeServerPorts ports{env.scene.GetDispatchQueue()};
};

// Sends one request; the callbacks are not under test here.
struct Call {
    // Used in failure messages to tell which entry of the table went wrong.
    std::string name;
    std::function<void(APIWrapper&)> send;
    HttpMethod method;
    std::string url;
};

// A query value as the server reads it back.
std::string Unescaped(std::string_view value) {
    std::string text;
    // Walks the bytes once, turning each escape into one byte. For "a%2Bb", the % at index 1 reads
    // "2B" as 43, which is '+', and i moves to 3; the loop's own step then lands on 'b', giving
    // "a+b". A raw '+' stays a plus, since the addresses here write a space as %20.
    for (std::size_t i = 0; i < value.size(); ++i) {
        unsigned byte = 0;
        // The bounds test comes first, so from_chars reads two characters that exist. In "%4" the
        // index 0 + 2 is not below the size 2, so both characters are copied as they stand.
        if (value[i] == '%' && i + 2 < value.size() &&
            std::from_chars(value.data() + i + 1, value.data() + i + 3, byte, 16).ec == std::errc{}) {
            // Appends a byte, not a character: a UTF-8 character sent as four escapes comes back
            // whole after four rounds.
            text += static_cast<char>(byte);
            i += 2;
        } else {
            text += value[i];
        }
    }
    return text;
}

Game GameWithId(std::string id) {
    Game game;
    game.id = std::move(id);
    return game;
}

} // namespace

// Goes through a table with one call per operation and compares method and full address. The
// arguments hold characters with a meaning in URLs, so a value put in unescaped changes the
// result: "g/1" must come out as g%2F1 and "p?2" as p%3F2.
TEST_F(APIWrapperTest, EveryOperationBuildsItsAddressWithEachValueEscaped) {
    APIWrapper& api = StartSignedIn();
    const Game game = GameWithId("g/1");
    const Player player{"p?2", "Bob"};
    // The sign-in follows an operation's own parameters, so it starts with &. MyGames has none of
    // its own, so there the same pair opens the query with ? instead.
    const std::string signIn = "&player_id=p%201&token=t%26k%3Dn%2B1";
    const std::string signInFirst = "?player_id=p%201&token=t%26k%3Dn%2B1";
    const auto ignore = [](std::optional<std::string>) {
    };
    const auto ignoreGame = [](std::optional<std::string>, std::optional<Game>) {
    };
    // The lambdas hold game, player and the ignore callbacks by reference, so the table must not
    // outlive this test body. Verify, ResendResetPasswordRequest and ResetPassword take no address
    // as an argument; the one expected in their URLs is the wrapper's email field.
    const std::vector<Call> calls = {
        {"SignIn", [&](APIWrapper& a) { a.SignIn("a+b@c.d", "p&q=r", ignore); }, HttpMethod::post,
         "https://h/prod/auth/signin?email=a%2Bb%40c.d&password=p%26q%3Dr"},
        {"SignUp", [&](APIWrapper& a) { a.SignUp("a+b@c.d", "p&q=r", ignore); }, HttpMethod::post,
         "https://h/prod/auth/signup?email=a%2Bb%40c.d&password=p%26q%3Dr"},
        {"Verify", [&](APIWrapper& a) { a.Verify("v 1", ignore); }, HttpMethod::post,
         "https://h/prod/auth/verify?email=a%2Bb%40c.d&verification_token=v%201"},
        {"ResetPasswordRequest", [&](APIWrapper& a) { a.ResetPasswordRequest("x@y.z", ignore); },
         HttpMethod::post, "https://h/prod/auth/resetpassrequest?email=x%40y.z"},
        {"ResendResetPasswordRequest", [&](APIWrapper& a) { a.ResendResetPasswordRequest(ignore); },
         HttpMethod::post, "https://h/prod/auth/resetpassrequest?email=a%2Bb%40c.d"},
        {"ResetPassword", [&](APIWrapper& a) { a.ResetPassword("r&1", "n=2", ignore); }, HttpMethod::post,
         "https://h/prod/auth/resetpass?email=a%2Bb%40c.d&password=n%3D2&reset_password_token=r%261"},
        {"CreateGame", [&](APIWrapper& a) { a.CreateGame("Crypt & Co", ignoreGame); }, HttpMethod::post,
         "https://h/prod/games/?name=Crypt%20%26%20Co" + signIn},
        {"JoinGame", [&](APIWrapper& a) { a.JoinGame("AB CD", ignoreGame); }, HttpMethod::post,
         "https://h/prod/games/join?invite_code=AB%20CD" + signIn},
        {"LeaveGame", [&](APIWrapper& a) { a.LeaveGame(game, ignore); }, HttpMethod::post,
         "https://h/prod/games/leave?game_id=g%2F1" + signIn},
        {"DeleteGame", [&](APIWrapper& a) { a.DeleteGame(game, ignore); }, HttpMethod::del,
         "https://h/prod/games/?game_id=g%2F1" + signIn},
        {"KickPlayer", [&](APIWrapper& a) { a.KickPlayer(game, player, ignoreGame); }, HttpMethod::post,
         "https://h/prod/games/kick?game_id=g%2F1&kick_player_id=p%3F2" + signIn},
        {"ChangeGM", [&](APIWrapper& a) { a.ChangeGM(game, player, ignoreGame); }, HttpMethod::post,
         "https://h/prod/games/change_dm?game_id=g%2F1&new_dm_player_id=p%3F2" + signIn},
        {"AddPushToken", [&](APIWrapper& a) { a.AddPushToken("pt:1", ignore); }, HttpMethod::post,
         "https://h/prod/push_token/?push_token=pt%3A1" + signIn},
        {"RemovePushToken", [&](APIWrapper& a) { a.RemovePushToken("pt:1", ignore); }, HttpMethod::del,
         "https://h/prod/push_token/?push_token=pt%3A1" + signIn},
        {"MyGames", [&](APIWrapper& a) { a.MyGames([](auto, auto) {}); }, HttpMethod::get,
         "https://h/prod/games/mine" + signInFirst},
        {"GetTutorials", [&](APIWrapper& a) { a.GetTutorials([](auto, auto) {}); }, HttpMethod::get,
         "https://site/tutorials.json"},
        {"CheckVersion", [&](APIWrapper& a) { a.CheckVersion([](auto, auto) {}); }, HttpMethod::get,
         "https://h/prod/version"},
    };
    for (const Call& call : calls) {
        // Set again each round because calls can change it: SignIn stores its argument here.
        // Without this, the entries that read the field would depend on the order of the table.
        api.email = "a+b@c.d";
        const std::size_t before = ports.http.Requests().size();
        call.send(api);
        // Exactly one new request must appear before back() is looked at; otherwise the comparison
        // could run against the request of an earlier entry.
        ASSERT_EQ(ports.http.Requests().size(), before + 1) << call.name;
        EXPECT_EQ(ports.http.Requests().back(), (FakeHttpClient::Request{call.method, call.url}))
            << call.name;
    }
}

// The error must arrive inside the call itself, so no frame is run and no reply is scripted.
TEST_F(APIWrapperTest, SignedInOperationsFailAtOnceWithoutARequestWhileSignedOut) {
    // A sign-in reply without a token leaves the player known but the device signed out.
    ports.settings.SetString("player_id", "p-1");
    APIWrapper& api = Start();
    // Stops the test if a stored player id alone counts as signed in, since the rest would then
    // check the wrong state.
    ASSERT_FALSE(api.SignedIn());
    const Game game = GameWithId("g-1");
    const Player player{"p-2", "Bob"};
    std::optional<std::string> error;
    const auto onError = [&error](std::optional<std::string> e) {
        error = e;
    };
    // Operations that give a record must give none along with an error, so the second argument is
    // checked on each call.
    const auto onGame = [&error](std::optional<std::string> e, std::optional<Game> g) {
        error = e;
        EXPECT_FALSE(g);
    };
    const auto onGames = [&error](std::optional<std::string> e, std::optional<std::vector<Game>> games) {
        error = e;
        EXPECT_FALSE(games);
    };
    const std::vector<std::pair<std::function<void(APIWrapper&)>, std::string>> calls = {
        {[&](APIWrapper& a) { a.CreateGame("Crypt", onGame); }, "CreateGame"},
        {[&](APIWrapper& a) { a.JoinGame("ABCD", onGame); }, "JoinGame"},
        {[&](APIWrapper& a) { a.LeaveGame(game, onError); }, "LeaveGame"},
        {[&](APIWrapper& a) { a.DeleteGame(game, onError); }, "DeleteGame"},
        {[&](APIWrapper& a) { a.KickPlayer(game, player, onGame); }, "KickPlayer"},
        {[&](APIWrapper& a) { a.ChangeGM(game, player, onGame); }, "ChangeGM"},
        {[&](APIWrapper& a) { a.AddPushToken("pt", onError); }, "AddPushToken"},
        {[&](APIWrapper& a) { a.RemovePushToken("pt", onError); }, "RemovePushToken"},
        {[&](APIWrapper& a) { a.MyGames(onGames); }, "MyGames"},
    };
    for (const auto& [send, name] : calls) {
        // Clears what the previous entry left. All entries expect the same text, so an old value
        // would hide a callback that did not run.
        error.reset();
        send(api);
        EXPECT_EQ(error, "Client not signed in.") << name << ": given before the call returns";
    }
    EXPECT_TRUE(ports.http.Requests().empty());
}

// The invite code does not name the game; its id is first known from the reply. The saved logs can
// therefore be dropped only once the reply is read, and this must happen before the callback runs.
TEST_F(APIWrapperTest, JoiningAGameForgetsItsSavedLogsBeforeTheCallerHears) {
    testing::TempFolder folder;
    platform::Files files(folder.Path());
    env.scene.Create<LogManager>(files);
    std::string error;
    // Two files, of which g-7 is the game being joined. The g-8 file is the control: it has to
    // survive, so clearing every saved log would fail the test.
    ASSERT_TRUE(files.Write("saved_logs_g-7.json", "{\"logs\":[]}", error)) << error;
    ASSERT_TRUE(files.Write("saved_logs_g-8.json", "{\"logs\":[]}", error)) << error;
    APIWrapper& api = StartSignedIn();

    std::vector<std::string> seen;
    api.JoinGame("ABC123", [&](std::optional<std::string> failure, std::optional<Game> game) {
        EXPECT_FALSE(failure);
        // Listed inside the callback to pin the order. A listing taken after the frame would also
        // pass if the file were removed after the caller had been told.
        seen = files.List("saved_logs_*");
        EXPECT_EQ(game->id, "g-7");
    });
    ports.http.Answer(200, "{\"id\":\"g-7\",\"name\":\"Crypt\"}");
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"saved_logs_g-8.json"}));
}

TEST_F(APIWrapperTest, OnlyStatus200SucceedsAndEveryOtherOutcomeGivesItsTextInALaterFrame) {
    struct Outcome {
        std::string name;
        std::function<void()> reply;
        std::string error;
        std::string logged;
    };
    // Status 201 is a failure too, with its body as the error text. An empty 204 gives an error
    // that is present but empty, unlike the missing error that means success. For an unresolved
    // host the caller gets the offline text while the log keeps the original wording.
    const std::vector<Outcome> outcomes = {
        {"201", [&] { ports.http.Answer(201, "created"); }, "created", "response: 201"},
        {"204 empty", [&] { ports.http.Answer(204, ""); }, "", "response: 204"},
        {"409", [&] { ports.http.Answer(409, "Game already exists"); }, "Game already exists",
         "response: 409"},
        {"refused", [&] { ports.http.FailNetwork("Connection refused"); }, "Connection refused",
         "network error: Connection refused"},
        {"no such host", [&] { ports.http.FailNetwork("Cannot resolve destination host"); },
         std::string(offlineText), "network error: Cannot resolve destination host"},
    };
    APIWrapper& api = StartSignedIn();
    // Compared inside the LeaveGame callback to show that it runs on the thread that runs the
    // frames, not on one that delivers replies.
    const auto mainThread = std::this_thread::get_id();
    for (const Outcome& outcome : outcomes) {
        // Vectors rather than single values, so that a callback run twice, or not at all, shows up
        // in the comparison.
        std::vector<std::optional<std::string>> leaveErrors;
        std::vector<std::optional<std::string>> createErrors;
        api.LeaveGame(GameWithId("g-1"), [&](std::optional<std::string> error) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            leaveErrors.push_back(error);
        });
        api.CreateGame("Crypt", [&](std::optional<std::string> error, std::optional<Game> game) {
            EXPECT_FALSE(game) << outcome.name;
            createErrors.push_back(error);
        });
        // Called twice because two requests are open, one from LeaveGame and one from CreateGame,
        // and each uses up one reply.
        outcome.reply();
        outcome.reply();
        // Once idle, the replies have been handed over but no frame has run, so an empty result
        // afterwards shows that callbacks wait for the frame instead of running on arrival.
        ASSERT_TRUE(ports.http.WaitIdle());
        EXPECT_TRUE(leaveErrors.empty() && createErrors.empty()) << outcome.name << ": before a frame";

        Frame();
        EXPECT_EQ(leaveErrors, (std::vector<std::optional<std::string>>{outcome.error})) << outcome.name;
        EXPECT_EQ(createErrors, (std::vector<std::optional<std::string>>{outcome.error})) << outcome.name;
        EXPECT_TRUE(Logged(outcome.logged)) << outcome.name;
    }
}

TEST_F(APIWrapperTest, AReplyThatLandsInTheFrameOfTheCallStillWaitsForTheNextFrame) {
    APIWrapper& api = StartSignedIn();
    // Scripted before the call so that the reply is ready as soon as the request is sent from
    // within the queued work.
    ports.http.Answer(200, "{\"games\":[]}");
    int calls = 0;
    // Called by queued work, with the reply posted while the same drain still runs.
    api.dispatchQueue.Post([&] {
        api.MyGames([&](std::optional<std::string> error, std::optional<std::vector<Game>> games) {
            EXPECT_FALSE(error);
            EXPECT_TRUE(games && games->empty());
            ++calls;
        });
        // Holds the running frame until the reply has been posted. Without it the reply might land
        // after the drain had ended, and the test would pass without meeting the case it is about.
        ASSERT_TRUE(ports.http.WaitIdle());
    });
    // This frame runs the queued work, which sends the request and waits for its reply. The count
    // must still be 0 afterwards and reach 1 in the second frame.
    env.Frames(1);
    EXPECT_EQ(calls, 0) << "reached the caller in the frame of the call";
    env.Frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(APIWrapperTest, SuccessfulRepliesGiveTheirRecordsAndABodyThatDoesNotReadGivesAnEmptyOne) {
    APIWrapper& api = StartSignedIn();
    std::optional<Game> created;
    std::optional<Game> kicked;
    std::optional<std::vector<Game>> mine;
    api.CreateGame("Crypt", [&](std::optional<std::string> error, std::optional<Game> game) {
        EXPECT_FALSE(error);
        created = game;
    });
    api.KickPlayer(GameWithId("g-1"), Player{"p-2", "Bob"},
                   [&](std::optional<std::string> error, std::optional<Game> game) {
                       EXPECT_FALSE(error);
                       kicked = game;
                   });
    api.MyGames([&](std::optional<std::string> error, std::optional<std::vector<Game>> games) {
        EXPECT_FALSE(error);
        mine = games;
    });
    // Replies go to requests in the order they were made: this one to CreateGame, the next to
    // KickPlayer, the last to MyGames.
    ports.http.Answer(200, R"({"id":"g-7","name":"Crypt","invite_code":"XYZW"})");
    // A body that is not JSON under status 200 still counts as success. The caller gets no error
    // and a Game whose id is empty, so code that uses the record has to be ready for an empty id.
    ports.http.Answer(200, "Internal trouble");
    ports.http.Answer(200, R"({"games":[{"id":"g-7","name":"Crypt"},{"id":"g-8","name":"Tower"}]})");
    Frame();

    ASSERT_TRUE(created && kicked && mine);
    EXPECT_EQ(created->id, "g-7");
    EXPECT_EQ(created->invite_code, "XYZW");
    EXPECT_EQ(kicked->id, "") << "a reply that is not a game";
    ASSERT_EQ(mine->size(), 2U);
    EXPECT_EQ((*mine)[1].name, "Tower");
}

TEST_F(APIWrapperTest, ASignInReplyIsStoredAndRestoredAtTheNextStart) {
    APIWrapper& api = Start();
    int signedIn = 0;
    // Checks the state from inside the callback: the wrapper must already count as signed in when
    // it tells its listener.
    api.signedInCallback = [&] {
        EXPECT_TRUE(api.SignedIn());
        ++signedIn;
    };
    // Collects each answer, so the later comparison with one empty entry proves both that there
    // was no error and that the callback ran once.
    std::vector<std::optional<std::string>> results;
    api.SignIn("ann@example.com", "secret-pw",
               [&](std::optional<std::string> error) { results.push_back(error); });
    EXPECT_EQ(api.email, "ann@example.com") << "set before the reply";
    ports.http.Answer(200, R"({"id":"p-9","name":"Ann","lastSeenAtLong":0,"token":"tok-9"})");
    Frame();

    EXPECT_EQ(results, (std::vector<std::optional<std::string>>{std::nullopt})) << "success gives no error";
    EXPECT_EQ(signedIn, 1);
    EXPECT_TRUE(api.SignedIn());
    EXPECT_EQ(api.currentPlayer, (Player{"p-9", "Ann"}));
    EXPECT_EQ(ports.credentials.Read("token"), "tok-9");
    EXPECT_EQ(ports.settings.Find("player_id"), "p-9");
    EXPECT_EQ(ports.settings.Find("player_name"), "Ann");
    EXPECT_EQ(ports.settings.Find("email"), "ann@example.com");
    // The line looked for ends at the path, before the email and password that the request carries
    // in its query.
    EXPECT_TRUE(Logged("calling api [POST]:https://h/prod/auth/signin"));

    // Nothing is copied from the first wrapper; the second has just the stored values to go by.
    // The MyGames address then shows that the id and the token came back too, as neither has its
    // own check on the new object.
    APIWrapper& restarted = Start();
    EXPECT_TRUE(restarted.SignedIn());
    ASSERT_TRUE(restarted.currentPlayer);
    EXPECT_EQ(restarted.currentPlayer->name, "Ann");
    EXPECT_EQ(restarted.email, "ann@example.com");
    restarted.MyGames([](auto, auto) {});
    EXPECT_EQ(LastUrl(), "https://h/prod/games/mine?player_id=p-9&token=tok-9");
}

// An empty token is treated as no token: the player is kept and stored, but no credential is
// written and signedInCallback does not run.
TEST_F(APIWrapperTest, ASignInReplyWithoutATokenKnowsThePlayerButLeavesTheDeviceSignedOut) {
    APIWrapper& api = Start();
    int signedIn = 0;
    api.signedInCallback = [&] {
        ++signedIn;
    };
    // The check inside the callback would pass unnoticed if the callback did not run, so this flag
    // records that it did.
    bool answered = false;
    api.SignUp("ann@example.com", "secret-pw", [&](std::optional<std::string> error) {
        EXPECT_FALSE(error);
        answered = true;
    });
    ports.http.Answer(200, R"({"id":"p-9","name":"Ann","token":""})");
    Frame();

    EXPECT_TRUE(answered);
    EXPECT_FALSE(api.SignedIn());
    EXPECT_EQ(signedIn, 0);
    EXPECT_EQ(api.currentPlayer, (Player{"p-9", "Ann"}));
    EXPECT_EQ(ports.settings.Find("player_id"), "p-9");
    EXPECT_FALSE(ports.credentials.Read("token"));
    EXPECT_FALSE(Start().SignedIn()) << "nor after a restart";
}

// The email field is filled when the call is made, while the stored email is written on a
// successful reply. After a refusal the two differ: the field keeps the address and the settings
// hold none.
TEST_F(APIWrapperTest, AFailedSignInKeepsTheEmailButStoresNothing) {
    APIWrapper& api = Start();
    std::optional<std::string> error;
    api.SignIn("ann@example.com", "wrong-pw", [&](std::optional<std::string> e) { error = e; });
    ports.http.Answer(401, "Invalid email or password");
    Frame();

    EXPECT_EQ(error, "Invalid email or password");
    EXPECT_EQ(api.email, "ann@example.com");
    EXPECT_FALSE(api.SignedIn());
    EXPECT_FALSE(ports.settings.HasKey("email"));
    EXPECT_FALSE(ports.credentials.Read("token"));
}

TEST_F(APIWrapperTest, SignOutRunsThePreSignOutCallbackWhileSignedInThenForgetsTheSignIn) {
    APIWrapper& api = StartSignedIn();
    api.email = "gwen@example.com";
    ports.settings.SetString("email", "gwen@example.com");
    std::vector<std::string> steps;
    // RemovePushToken needs the player id and the token. If SignOut cleared them before this
    // callback, the call would fail at once with no request, and the address checked below would
    // be missing.
    api.presignOutCallback = [&] {
        steps.push_back("pre-sign-out");
        api.RemovePushToken("pt-1", [](std::optional<std::string>) {});
    };
    // Records the state seen at this moment, so the list of steps shows both the order of the
    // callbacks and that the sign-in was already gone for the second one.
    api.signedOutCallback = [&] {
        steps.push_back(api.SignedIn() ? "signed out, still signed in" : "signed out");
    };
    api.SignOut();

    // No frame has run and the push token request has no reply, so SignOut must finish all its
    // steps without waiting for either.
    EXPECT_EQ(steps, (std::vector<std::string>{"pre-sign-out", "signed out"}));
    EXPECT_EQ(LastUrl(), "https://h/prod/push_token/?push_token=pt-1&player_id=p%201&token=t%26k%3Dn%2B1");
    EXPECT_FALSE(api.SignedIn());
    EXPECT_EQ(api.email, "");
    EXPECT_FALSE(ports.credentials.Read("token"));
    EXPECT_FALSE(ports.settings.HasKey("player_id"));
    EXPECT_FALSE(ports.settings.HasKey("player_name"));
    EXPECT_FALSE(ports.settings.HasKey("email"));
    EXPECT_TRUE(Logged("signing out"));
    EXPECT_TRUE(Logged("signed out"));

    APIWrapper& restarted = Start();
    EXPECT_FALSE(restarted.SignedIn());
    EXPECT_FALSE(restarted.currentPlayer);
}

TEST_F(APIWrapperTest, TheTutorialsDocumentReportsOnlyAnUnexpectedStatus) {
    APIWrapper& api = Start();
    std::vector<std::pair<std::optional<TutorialsResponse>, std::optional<std::string>>> results;
    // The order of arguments differs from the game operations: the record comes first and the
    // error second.
    const auto keep = [&](std::optional<TutorialsResponse> tutorials, std::optional<std::string> error) {
        results.emplace_back(std::move(tutorials), std::move(error));
    };
    api.GetTutorials(keep);
    api.GetTutorials(keep);
    api.GetTutorials(keep);
    // Three replies for the three open requests: a good document, an unexpected status and a
    // network failure. The last two both give the caller an error, but just the 503 is reported,
    // with its status and body.
    ports.http.Answer(
        200,
        R"({"sections":[{"title":"Basics","tutorials":[{"title":"Move","description":"Walk","url":"https://v/1"}]}]})");
    ports.http.Answer(503, "down for maintenance");
    ports.http.FailNetwork("Connection refused");
    Frame();

    ASSERT_EQ(results.size(), 3U);
    ASSERT_TRUE(results[0].first);
    EXPECT_FALSE(results[0].second);
    ASSERT_EQ(results[0].first->sections.size(), 1U);
    EXPECT_EQ(results[0].first->sections[0].title, "Basics");
    ASSERT_EQ(results[0].first->sections[0].tutorials.size(), 1U);
    EXPECT_EQ(results[0].first->sections[0].tutorials[0].url, "https://v/1");
    EXPECT_FALSE(results[1].first);
    EXPECT_EQ(results[1].second, "down for maintenance");
    EXPECT_FALSE(results[2].first);
    EXPECT_EQ(results[2].second, "Connection refused");
    EXPECT_EQ(env.Reports(), (std::vector<std::string>{
                                 "unexpected response getting tutorials: 503\nbody: down for maintenance"}));
    EXPECT_EQ(env.crashReporter.Messages(), env.Reports());
}

TEST_F(APIWrapperTest, TheContactFormSendsTheDeviceTheAppAndTheErrorLog) {
    ports.device.details = {platform::DevicePlatform::android,
                            "Android",
                            "Android 14",
                            "Pixel",
                            "Pixel 8",
                            "arm64",
                            "Mali",
                            "1.4.2"};
    APIWrapper& api = StartSignedIn();
    api.email = "gwen@example.com";
    // Logged before the form is sent, so that the error log has something to carry.
    ErrorLogger::Log("earlier trouble", false);
    api.Contact("Bug", "Dice roll twice", [](std::optional<std::string>) {});

    const std::string body =
        "Talemoot contact form\nsubject: Bug\nplayer: Gwen (p 1)\nplatform: Android / "
        "Android 14 / Pixel / Pixel 8 / arm64 / Mali\nversion: 1.4.2\n\nmessage: Dice roll "
        "twice\n\n\nerrors:\n" +
        env.errorLogger.FullText();
    // The expected body is built from the same log, so two empty logs would match as well. This
    // makes sure the logged line is really there.
    EXPECT_NE(env.errorLogger.FullText().find("earlier trouble"), std::string::npos);
    EXPECT_EQ(ports.http.Requests().back(),
              (FakeHttpClient::Request{HttpMethod::post,
                                       "https://maker/contact.json?api=true&email=gwen%40example.com"
                                       "&body=" +
                                           platform::EscapeUrlValue(body)}));
}

TEST_F(APIWrapperTest, WithoutASiteTheTutorialsAndTheContactFormFailAtOnceAndSendNothing) {
    // Created directly because Start would set the site addresses, and this test needs them unset.
    APIWrapper& api = env.scene.Create<APIWrapper>(ports.Ports());
    // Refused, so still none.
    EXPECT_FALSE(api.SetMakerSiteUrl("http://maker.example/"));
    std::optional<std::string> tutorialsError;
    std::optional<std::string> contactError;
    api.GetTutorials([&](std::optional<TutorialsResponse> tutorials, std::optional<std::string> error) {
        EXPECT_FALSE(tutorials);
        tutorialsError = std::move(error);
    });
    api.Contact("Bug", "Dice", [&](std::optional<std::string> error) { contactError = std::move(error); });
    // Checked without running a frame: both errors have to be given before the calls return.
    EXPECT_EQ(tutorialsError, "No address is set for the tutorials.");
    EXPECT_EQ(contactError, "No address is set for the contact form.");
    EXPECT_TRUE(ports.http.Requests().empty());
}

TEST_F(APIWrapperTest, TheContactFormSendsOnlyTheNewestWholeLinesOfALongErrorLog) {
    APIWrapper& api = Start();
    // Lines of 1,000 units or so, the newest made of characters that count two units each.
    for (int i = 0; i < 9; ++i) {
        // Nine lines of over 1,000 units each, numbered so that the checks can tell which were
        // dropped.
        ErrorLogger::Log("old " + std::to_string(i) + std::string(1000, 'x'), false);
    }
    std::string wide;
    for (int i = 0; i < 500; ++i) {
        // One such character takes two UTF-16 units but four UTF-8 bytes, so 500 of them are 1,000
        // units and 2,000 bytes. The limit is counted in units; counting bytes or characters would
        // give another size for this line.
        wide += "\U0001F3B2";
    }
    ErrorLogger::Log("newest " + wide, false);
    api.Contact("Bug", "Dice", [](std::optional<std::string>) {});

    const std::string url = ports.http.Requests().back().url;
    // The 6 skips "&body=" itself. The body is the last parameter, so the rest of the address
    // belongs to it.
    const std::string sent = Unescaped(std::string_view(url).substr(url.find("&body=") + 6));
    // The 11 is the length of the marker: three line breaks, the seven characters of "errors:" and
    // one more line break.
    const std::string errors = sent.substr(sent.find("\n\n\nerrors:\n") + 11);
    EXPECT_LE(Utf16::Length(errors), APIWrapper::contactErrorsUnits);
    // Guards against cutting too much. A line is a little over 1,000 units, so with 1,100 or more
    // units free another line would have fitted.
    EXPECT_GT(Utf16::Length(errors), APIWrapper::contactErrorsUnits - 1100) << "as many lines as fit";
    EXPECT_NE(errors.find("newest " + wide), std::string::npos);
    EXPECT_EQ(errors.find("old 0"), std::string::npos) << "the oldest went first";
    EXPECT_NE(errors.find("old 8"), std::string::npos);
    // Whole lines: it starts where a line of the log starts.
    EXPECT_EQ(env.errorLogger.FullText().find(errors) + errors.size(), env.errorLogger.FullText().size());
    // The check above shows that the text sent is the tail of the log. This one shows that the
    // tail does not begin in the middle of a line: it starts the log or follows a line break.
    const std::size_t at = env.errorLogger.FullText().find(errors);
    EXPECT_TRUE(at == 0 || env.errorLogger.FullText()[at - 1] == '\n');
}

TEST_F(APIWrapperTest, EndpointsWithoutEncryptionAreRefusedUnlessOnThisMachine) {
    APIWrapper& api = Start();
    struct Endpoint {
        std::string url;
        bool accepted;
    };
    const std::vector<Endpoint> endpoints = {
        {"http://games.example.com/prod/", false},
        {"ws://games.example.com/prod", false},
        {"https://games.example.com/prod/", true},
        {"wss://games.example.com/prod", true},
        {"http://localhost:8080/prod/", true},
        {"ws://127.0.0.1:8080/prod", true},
        {"ws://[::1]:8080/prod", true},
        {"games.example.com/prod/", false},
    };
    for (const Endpoint& endpoint : endpoints) {
        // Puts known addresses back each round, so that after a refusal the getters can be checked
        // for the earlier value, not one accepted in a previous round.
        ASSERT_TRUE(api.SetBaseUrl("https://h/prod/"));
        ASSERT_TRUE(api.SetBaseWebsocketUrl("wss://h/prod"));
        EXPECT_EQ(api.SetBaseUrl(endpoint.url), endpoint.accepted) << endpoint.url;
        EXPECT_EQ(api.SetBaseWebsocketUrl(endpoint.url), endpoint.accepted) << endpoint.url;
        EXPECT_EQ(api.SetProductSiteUrl(endpoint.url), endpoint.accepted) << endpoint.url;
        EXPECT_EQ(api.SetMakerSiteUrl(endpoint.url), endpoint.accepted) << endpoint.url;
        // A refused address must leave the earlier one in force rather than clear it.
        EXPECT_EQ(api.BaseUrl(), endpoint.accepted ? endpoint.url : "https://h/prod/") << endpoint.url;
        EXPECT_EQ(api.BaseWebsocketUrl(), endpoint.accepted ? endpoint.url : "wss://h/prod") << endpoint.url;
    }
    // Four setters times the three refused addresses in the table gives 12 reports. Adding a
    // refused entry changes the second factor.
    EXPECT_EQ(env.Reports().size(), 4U * 3U);
    EXPECT_EQ(env.Reports().front(),
              "refused a server address without encryption: http://games.example.com/prod/");
}

} // namespace talemoot
