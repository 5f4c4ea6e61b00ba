/*
 * Sends the client's HTTP requests and keeps the signed-in identity. A public call builds an
 * address, wraps the caller's callback in a reply handler and gives both to APICall, whose routine
 * waits for the answer; the handler then turns status and body into an error text or a parsed
 * result. Calls that need an account pass through AuthenticatedAPICall, which adds the player id
 * and token. Token, player and email are shared by these calls: the constructor loads them from
 * storage, a sign-in reply replaces them, and SignOut removes the stored copies. Passwords and
 * tokens are given to the scrubber before use, so that logged and returned texts can be cleared of
 * them.
 */
#include "sync/APIWrapper.h"

#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/CredentialStore.h"
#include "platform/DeviceInfo.h"
#include "platform/DiagnosticLog.h"
#include "platform/SecretScrubber.h"
#include "platform/StoredSettings.h"
#include "platform/Url.h"
#include "platform/WebSocketClient.h"
#include "sync/ErrorLogger.h"
#include "sync/GamesResponse.h"
#include "sync/LogManager.h"
#include "sync/QueryText.h"
#include "sync/SignInUpResponse.h"
#include "util/NumberText.h"
#include "util/Utf16.h"

#include <utility>

namespace talemoot {

using platform::HttpMethod;

namespace {

// Only 200 counts as success; another 2xx status is handled as an error.
constexpr std::int64_t statusOk = 200;
constexpr std::string_view notSignedIn = "Client not signed in.";
constexpr std::string_view offline =
    "Error talking to server.  Are you sure you're connected to the internet?";
constexpr std::string_view tokenEntry = "token";
constexpr std::string_view playerIdKey = "player_id";
constexpr std::string_view playerNameKey = "player_name";
constexpr std::string_view emailKey = "email";
constexpr std::string_view noProductSite = "No address is set for the tutorials.";
constexpr std::string_view noMakerSite = "No address is set for the contact form.";

// The newest whole lines of the text that fit in maxUnits UTF-16 units: the error log grows all
// run, and the contact form sends it in the query string.
std::string_view NewestLines(std::string_view text, std::size_t maxUnits) {
    // Walks back from the end one line at a time. For "a", break, "bb", break and a limit of 4,
    // the last line takes 3 units and fits; the first would add 2 and make 5, so only "bb" and its
    // break are returned.
    std::size_t start = text.size();
    std::size_t units = 0;
    while (start > 0) {
        // The line ending before start, with its line break.
        const std::size_t previousBreak = text.rfind('\n', start >= 2 ? start - 2 : 0);
        // The test for start below 2 covers a text that begins with a line break. At start 1 the
        // search finds that same break, the line start would be 1 again, and the loop would never
        // end.
        const std::size_t lineStart =
            (previousBreak == std::string_view::npos || start < 2) ? 0 : previousBreak + 1;
        // Counted in UTF-16 units and not bytes: an accented letter of two UTF-8 bytes counts as
        // one.
        const std::size_t lineUnits = Utf16::Length(text.substr(lineStart, start - lineStart));
        // Stops at the first line that doesn't fit, even if an older one is shorter, so the result
        // has no gaps. A newest line longer than the limit gives an empty result.
        if (units + lineUnits > maxUnits) {
            break;
        }
        units += lineUnits;
        start = lineStart;
    }
    return text.substr(start);
}

// The frame a call was made in. A reply may land while the queue drains in that same
// frame, before the routines run; the caller still gets it in a later frame.
struct CallFrame {
    std::uint64_t routineFrame;
    double frameTime;

    static CallFrame Now(engine::Scene& scene) {
        return {scene.GetScheduler().Frame(), scene.GetClock().FrameTime()};
    }
    bool Over(engine::Scene& scene) const {
        // Either clock can end the wait. For a call made in routine frame 10 that is frame 12, or
        // earlier once the frame time has changed.
        return scene.GetScheduler().Frame() > routineFrame + 1 || scene.GetClock().FrameTime() != frameTime;
    }
};

// The version and tutorials documents: the document on 200, else the text as the error,
// and a status the server should not give is reported with its body.
template <typename Document>
APIWrapper::StatusCallback
DocumentReply(std::string what, const platform::SecretScrubber& scrubber,
              std::function<void(std::optional<Document>, std::optional<std::string>)> callback) {
    // The scrubber is held by reference and used when the reply comes, so it has to outlive the
    // request.
    return [what = std::move(what), &scrubber, callback = std::move(callback)](std::int64_t code,
                                                                               std::string text) {
        if (code == statusOk) {
            // A 200 whose body can't be parsed gives a default document and no error.
            callback(Document::FromJson(text).value_or(Document{}), std::nullopt);
            return;
        }
        // A code of -1 means that no answer came from the server, so there is no odd status to
        // report; the caller still gets the text.
        if (code != -1) {
            ErrorLogger::Log(scrubber.Scrub("unexpected response getting " + what + ": " +
                                            NumberText::Format(code) + "\nbody: " + text));
        }
        callback(std::nullopt, scrubber.Scrub(text));
    };
}

} // namespace

// Restores the last session from storage. A missing token is read as empty, and a player is set
// only when an id was stored, so currentPlayer stays empty on a first run.
APIWrapper::APIWrapper(Ports devicePorts)
    : SceneObject("APIWrapper")
    , dispatchQueue(GetScene().GetDispatchQueue())
    , ports(devicePorts) {
    token = ports.credentials.Read(tokenEntry).value_or("");
    // Done at once, so that the restored token is already known to the scrubber when the first
    // line is logged.
    ports.scrubber.Add(token);
    if (const std::string id = ports.settings.GetString(playerIdKey); !id.empty()) {
        currentPlayer = Player{id, ports.settings.GetString(playerNameKey)};
    }
    email = ports.settings.GetString(emailKey);
}

// Defined here, where the connection's type is complete.
APIWrapper::~APIWrapper() = default;

bool APIWrapper::SetBaseUrl(std::string_view url) {
    return SetEndpoint(baseUrl, url);
}

bool APIWrapper::SetBaseWebsocketUrl(std::string_view url) {
    return SetEndpoint(baseWebsocketUrl, url);
}

bool APIWrapper::SetProductSiteUrl(std::string_view url) {
    return SetEndpoint(productSiteUrl, url);
}

bool APIWrapper::SetMakerSiteUrl(std::string_view url) {
    return SetEndpoint(makerSiteUrl, url);
}

// The four setters share this check. A refused address leaves the earlier endpoint in place and
// returns false; the report shows the address without its query.
bool APIWrapper::SetEndpoint(std::string& endpoint, std::string_view url) {
    if (!platform::IsSecureUrl(url)) {
        Report("refused a server address without encryption: " + std::string(platform::UrlWithoutQuery(url)));
        return false;
    }
    endpoint = url;
    return true;
}

// Returns at once. The callback runs later from the routine, in a later frame than the call.
void APIWrapper::APICall(std::string url, HttpMethod method, StatusCallback callback) {
    StartRoutine(APICallRoutine(std::move(url), method, std::move(callback)));
}

// Without a sign-in the callback runs inside this call with -1, before it returns, so a caller
// must be ready for its answer at once. The check must also come before currentPlayer is
// dereferenced.
void APIWrapper::AuthenticatedAPICall(std::string url, HttpMethod method, StatusCallback callback) {
    if (!SignedIn()) {
        callback(-1, std::string(notSignedIn));
        return;
    }
    // The address may already have query values, as with games/leave and its game_id; the identity
    // is added to them.
    APICall(WithQuery(std::move(url), {{"player_id", currentPlayer->id}, {"token", token}}), method,
            std::move(callback));
}

// The address and callback are taken by value because they must live on in the coroutine while it
// is suspended.
engine::Routine APIWrapper::APICallRoutine(std::string url, HttpMethod method, StatusCallback callback) {
    // The query is left out of the log, as it can hold a password or token.
    Diagnostic("calling api [" + std::string(platform::HttpMethodText(method)) +
               "]:" + std::string(platform::UrlWithoutQuery(url)));
    // Taken before the request is sent, so the wait is measured from the call and not from the
    // answer.
    const CallFrame called = CallFrame::Now(GetScene());
    const auto request = ports.http.Send(method, url);
    // Both conditions are needed: the request must be done and the calling frame over. An answer
    // that is there at once is thus still delivered later, and callers can finish their own setup
    // first.
    const auto answered = [request, called, scene = &GetScene()] {
        return request->done && called.Over(*scene);
    };
    co_await engine::WaitUntil(answered);
    // Here no HTTP status exists. An unknown host is turned into a text for the player, and other
    // network errors are passed on as they are.
    if (request->code == -1) {
        Diagnostic("network error: " + request->error);
        callback(-1, request->error == platform::hostNotFoundError ? std::string(offline) : request->error);
        co_return;
    }
    Diagnostic("response: " + NumberText::Format(request->code));
    callback(request->code, request->text);
}

std::string APIWrapper::Address(std::string_view path, std::initializer_list<QueryValue> values) const {
    return WithQuery(baseUrl + std::string(path), values);
}

// For calls whose success has no result: the callback gets nullopt on 200 and the scrubbed body
// otherwise. It captures this, so the wrapper must still exist when the reply comes.
APIWrapper::StatusCallback APIWrapper::ErrorReply(ErrorCallback callback) const {
    return [this, callback = std::move(callback)](std::int64_t code, std::string text) {
        callback(code == statusOk ? std::nullopt : std::optional(Scrubbed(text)));
    };
}

// Exactly one of the two arguments is set. A 200 with a body that can't be parsed counts as
// success with a default Game.
APIWrapper::StatusCallback APIWrapper::GameReply(GameCallback callback) const {
    return [this, callback = std::move(callback)](std::int64_t code, std::string text) {
        if (code == statusOk) {
            callback(std::nullopt, Game::FromJson(text).value_or(Game{}));
        } else {
            callback(Scrubbed(text), std::nullopt);
        }
    };
}

// The new identity is stored before the caller hears of the success, so the caller's callback can
// make authenticated calls right away. A failed attempt leaves the token and player as they were.
APIWrapper::StatusCallback APIWrapper::SignInReply(ErrorCallback callback) {
    return [this, callback = std::move(callback)](std::int64_t code, std::string text) {
        if (code == statusOk) {
            HandleSignInUpReponse(text);
        }
        ErrorReply(callback)(code, std::move(text));
    };
}

// Replaces the identity in memory and in storage. A body that can't be parsed is treated as an
// empty reply, and an empty token deletes the stored one instead of writing it.
void APIWrapper::HandleSignInUpReponse(std::string_view body) {
    const SignInUpResponse reply = SignInUpResponse::FromJson(body).value_or(SignInUpResponse{});
    // The scrubber learns the token before it is stored or used in an address.
    ports.scrubber.Add(reply.token);
    token = reply.token;
    // Keeps only the Player part of the reply; the token is held separately.
    currentPlayer = static_cast<const Player&>(reply);
    if (token.empty()) {
        ports.credentials.Delete(tokenEntry);
    } else {
        ports.credentials.Write(tokenEntry, token);
    }
    ports.settings.SetString(playerIdKey, currentPlayer->id);
    ports.settings.SetString(playerNameKey, currentPlayer->name);
    // The email was set in memory when the request was made, but is stored only here, after a 200.
    // An address from a failed attempt is therefore not saved.
    ports.settings.SetString(emailKey, email);
    // Last, so that the callback finds the token, player and settings already in place.
    if (SignedIn() && signedInCallback) {
        signedInCallback();
    }
}

void APIWrapper::SignIn(std::string_view emailAddress, std::string_view password, ErrorCallback callback) {
    // Added before the request, so an error text that repeats the password comes back scrubbed.
    ports.scrubber.Add(password);
    email = emailAddress;
    APICall(Address("auth/signin", {{"email", email}, {"password", password}}), HttpMethod::post,
            SignInReply(std::move(callback)));
}

void APIWrapper::SignUp(std::string_view emailAddress, std::string_view password, ErrorCallback callback) {
    ports.scrubber.Add(password);
    email = emailAddress;
    APICall(Address("auth/signup", {{"email", email}, {"password", password}}), HttpMethod::post,
            SignInReply(std::move(callback)));
}

// Uses the email kept from an earlier call or from storage, so it takes only the token. A success
// signs the player in, like SignIn does.
void APIWrapper::Verify(std::string_view verificationToken, ErrorCallback callback) {
    ports.scrubber.Add(verificationToken);
    APICall(Address("auth/verify", {{"email", email}, {"verification_token", verificationToken}}),
            HttpMethod::post, SignInReply(std::move(callback)));
}

// Only asks for the reset and signs nobody in, hence the plain error reply. The email is kept for
// ResendResetPasswordRequest and ResetPassword.
void APIWrapper::ResetPasswordRequest(std::string_view emailAddress, ErrorCallback callback) {
    email = emailAddress;
    APICall(Address("auth/resetpassrequest", {{"email", email}}), HttpMethod::post,
            ErrorReply(std::move(callback)));
}

void APIWrapper::ResendResetPasswordRequest(ErrorCallback callback) {
    // Passes a copy, because the called method assigns to email and the view would otherwise point
    // into that same string.
    ResetPasswordRequest(std::string(email), std::move(callback));
}

// The last step of the reset; it relies on the email kept by the request and, on success, stores
// the new identity as a sign-in does.
void APIWrapper::ResetPassword(std::string_view resetPasswordToken, std::string_view password,
                               ErrorCallback callback) {
    ports.scrubber.Add(resetPasswordToken);
    ports.scrubber.Add(password);
    APICall(Address("auth/resetpass",
                    {{"email", email}, {"password", password}, {"reset_password_token", resetPasswordToken}}),
            HttpMethod::post, SignInReply(std::move(callback)));
}

// The order matters: the game connection closes first, and presignOutCallback runs while the token
// is still there, so it can start a last authenticated call. That call's address is built with the
// token at once and doesn't need it afterwards.
void APIWrapper::SignOut() {
    Diagnostic("signing out");
    DisconnectFromGame();
    if (presignOutCallback) {
        presignOutCallback();
    }
    token.clear();
    email.clear();
    ports.credentials.Delete(tokenEntry);
    ports.settings.DeleteKey(playerIdKey);
    ports.settings.DeleteKey(playerNameKey);
    ports.settings.DeleteKey(emailKey);
    // Runs after the token, email and stored entries are gone, so a listener that reads the
    // settings finds no old session.
    if (signedOutCallback) {
        signedOutCallback();
    }
    Diagnostic("signed out");
}

void APIWrapper::CreateGame(std::string_view gameName, GameCallback callback) {
    AuthenticatedAPICall(Address("games/", {{"name", gameName}}), HttpMethod::post,
                         GameReply(std::move(callback)));
}

void APIWrapper::JoinGame(std::string_view invite_code, GameCallback callback) {
    // Logs saved from an earlier membership of the joined game are stale: forget them first.
    GameCallback forgetSavedLogs = [callback = std::move(callback)](std::optional<std::string> error,
                                                                    std::optional<Game> game) {
        // A failed join brings no game, so no logs are deleted. The error or game is moved on to
        // the caller only after this step.
        if (game && LogManager::instance) {
            LogManager::instance->DeleteStoredLogs(*game);
        }
        callback(std::move(error), std::move(game));
    };
    AuthenticatedAPICall(Address("games/join", {{"invite_code", invite_code}}), HttpMethod::post,
                         GameReply(std::move(forgetSavedLogs)));
}

void APIWrapper::LeaveGame(const Game& game, ErrorCallback callback) {
    AuthenticatedAPICall(Address("games/leave", {{"game_id", game.id}}), HttpMethod::post,
                         ErrorReply(std::move(callback)));
}

void APIWrapper::DeleteGame(const Game& game, ErrorCallback callback) {
    // Shares its path with CreateGame; the HTTP method tells the server which one is meant.
    AuthenticatedAPICall(Address("games/", {{"game_id", game.id}}), HttpMethod::del,
                         ErrorReply(std::move(callback)));
}

// Answers with a Game and not just an error, so the caller can take over the state after the
// change; ChangeGM does the same.
void APIWrapper::KickPlayer(const Game& game, const Player& player, GameCallback callback) {
    AuthenticatedAPICall(Address("games/kick", {{"game_id", game.id}, {"kick_player_id", player.id}}),
                         HttpMethod::post, GameReply(std::move(callback)));
}

void APIWrapper::ChangeGM(const Game& game, const Player& player, GameCallback callback) {
    AuthenticatedAPICall(Address("games/change_dm", {{"game_id", game.id}, {"new_dm_player_id", player.id}}),
                         HttpMethod::post, GameReply(std::move(callback)));
}

void APIWrapper::AddPushToken(std::string_view pushToken, ErrorCallback callback) {
    ports.scrubber.Add(pushToken);
    AuthenticatedAPICall(Address("push_token/", {{"push_token", pushToken}}), HttpMethod::post,
                         ErrorReply(std::move(callback)));
}

// Differs from AddPushToken only in the HTTP method. The token is added to the scrubber here too,
// as it may not have been registered in this run.
void APIWrapper::RemovePushToken(std::string_view pushToken, ErrorCallback callback) {
    ports.scrubber.Add(pushToken);
    AuthenticatedAPICall(Address("push_token/", {{"push_token", pushToken}}), HttpMethod::del,
                         ErrorReply(std::move(callback)));
}

// Has its own handler because it returns a list. A 200 that can't be parsed gives the games of a
// default response, not an error.
void APIWrapper::MyGames(GamesCallback callback) {
    AuthenticatedAPICall(Address("games/mine", {}), HttpMethod::get,
                         [this, callback = std::move(callback)](std::int64_t code, std::string text) {
                             if (code == statusOk) {
                                 callback(std::nullopt,
                                          GamesResponse::FromJson(text).value_or(GamesResponse{}).games);
                             } else {
                                 callback(Scrubbed(text), std::nullopt);
                             }
                         });
}

// Needs no sign-in, so the version can be checked before there is an account.
void APIWrapper::CheckVersion(VersionCallback callback) {
    APICall(Address("version", {}), HttpMethod::get,
            DocumentReply<VersionResponse>("version", ports.scrubber, std::move(callback)));
}

void APIWrapper::GetTutorials(TutorialsCallback callback) {
    // Without an address the callback gets its error inside this call and no request is made.
    if (productSiteUrl.empty()) {
        callback(std::nullopt, std::string(noProductSite));
        return;
    }
    APICall(productSiteUrl + "tutorials.json", HttpMethod::get,
            DocumentReply<TutorialsResponse>("tutorials", ports.scrubber, std::move(callback)));
}

// Works signed out too, with whatever email is held at that moment. Like GetTutorials, it answers
// at once when its site has no address.
void APIWrapper::Contact(std::string_view subject, std::string_view message, ErrorCallback callback) {
    if (makerSiteUrl.empty()) {
        callback(std::string(noMakerSite));
        return;
    }
    const std::string body = ContactBody(subject, message);
    APICall(WithQuery(makerSiteUrl + "contact.json", {{"api", "true"}, {"email", email}, {"body", body}}),
            HttpMethod::post, ErrorReply(std::move(callback)));
}

std::string APIWrapper::ContactBody(std::string_view subject, std::string_view message) const {
    const platform::DeviceDetails& device = ports.device.Details();
    // With no player the default one is used, so the form still has its player line.
    const Player player = currentPlayer.value_or(Player{});
    const ErrorLogger* reporter = ErrorLogger::instance;
    // The part of the log is limited because the whole body travels in the query string. Without
    // an ErrorLogger the errors section stays empty.
    const std::string_view errors = reporter ? NewestLines(reporter->FullText(), contactErrorsUnits) : "";
    std::string body = "Talemoot contact form\nsubject: ";
    body.append(subject).append("\nplayer: ").append(player.name).append(" (").append(player.id);
    body.append(")\nplatform: ").append(device.platformName).append(" / ").append(device.operatingSystem);
    body.append(" / ").append(device.deviceName).append(" / ").append(device.deviceModel);
    body.append(" / ").append(device.processorType).append(" / ").append(device.graphicsDeviceName);
    body.append("\nversion: ").append(device.appVersion).append("\n\nmessage: ").append(message);
    body.append("\n\n\nerrors:\n").append(errors);
    return body;
}

// Scrubs each line on its way to the scene's log, so callers can pass raw network errors.
void APIWrapper::Diagnostic(std::string_view line) const {
    GetScene().GetLog().Log(Scrubbed(line));
}

// Goes to the error log instead of the diagnostic log, after the same scrubbing.
void APIWrapper::Report(std::string_view text) const {
    ErrorLogger::Log(Scrubbed(text));
}

std::string APIWrapper::Scrubbed(std::string_view text) const {
    return ports.scrubber.Scrub(text);
}

} // namespace talemoot
