/*
 * Builds the lobby's objects over fake server ports and plays the server's part by answering their
 * requests with ready-made JSON. The object pointers are null until Start, so the calls that drive
 * or read those objects must come after it. Each answer is followed by a frame, in which the lobby
 * can act on it.
 */
#include "support/LobbyScene.h"

#include <algorithm>

namespace talemoot::testing {

// The texts go into the JSON unescaped, so a quote or backslash in one would break the reply.
std::string LobbyScene::SignInReply(std::string_view id, std::string_view name, std::string_view token) {
    return R"({"id":")" + std::string(id) + R"(","name":")" + std::string(name) + R"(","token":")" +
           std::string(token) + R"("})";
}

std::string LobbyScene::GamesReply(const std::vector<std::string>& ids) {
    std::string body = R"({"games":[)";
    for (const std::string& id : ids) {
        // The body ends in '[' only before the first game, so two ids get one comma between them
        // and no ids give {"games":[]}.
        if (body.back() != '[') {
            body += ',';
        }
        body += R"({"id":")" + id + R"(","name":"Game )" + id + R"("})";
    }
    return body + "]}";
}

void LobbyScene::Start() {
    engine::Scene& scene = env.scene;
    // Made here and not with the members, so that a test can still change pushReadiness before
    // Start.
    push = std::make_unique<platform::MemoryPushClient>(scene.GetDispatchQueue(), pushReadiness);
    api = &scene.Create<APIWrapper>(ports.Ports());
    api->SetBaseUrl("https://h/prod/");
    api->SetBaseWebsocketUrl("wss://h/prod");
    dialog = &scene.Create<DialogView>();
    loading = &scene.Create<LoadingView>();
    banner = &scene.Create<NotificationView>();
    auth = &scene.Create<AuthManager>();
    accounts = &scene.Create<AccountScreens>(*auth);
    env.screens.views.gamesView = &accounts->gamesView;
    games = &scene.Create<GamesManager>();
    logs = &scene.Create<LogManager>(files);
    saved = &scene.Create<SavedStateManager>(files, "1.0");
    play = &scene.Create<PlayManager>();
    notifications = &scene.Create<NotificationManager>(
        NotificationManager::Ports{*push, ports.settings, urls, ports.device, ports.scrubber});
    Frames();
}

void LobbyScene::StartSignedIn(const std::vector<std::string>& gameIds) {
    ports.credentials.Write("token", "tok-1");
    ports.settings.SetString("player_id", "p-1");
    Start();
    Answer(200, GamesReply(gameIds));
}

void LobbyScene::Frames(int count) {
    // Without these waits a frame could run before the workers have handed over their answers, and
    // the test would depend on thread timing.
    ports.http.WaitIdle();
    ports.webSockets.WaitIdle();
    env.Frames(count);
}

void LobbyScene::Answer(std::int64_t code, std::string body) {
    ports.http.Answer(code, std::move(body));
    Frames();
}

// The name "ann" is answered with the id "p-ann" and the name "ann".
void LobbyScene::SignIn(std::string_view name, std::string_view token) {
    auth->SignIn(std::string(name) + "@example.com", "secret");
    Answer(200, SignInReply("p-" + std::string(name), name, token));
}

std::vector<std::string> LobbyScene::Logged(platform::LogKind kind) const {
    return env.log.Texts(kind);
}

bool LobbyScene::WasLogged(std::string_view line, platform::LogKind kind) const {
    const auto lines = Logged(kind);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool LobbyScene::AnyLineHolds(std::string_view text) const {
    const auto lines = env.log.Lines();
    return std::any_of(lines.begin(), lines.end(), [text](const platform::LogLine& line) {
        // Part of a line is enough here, while WasLogged wants the whole text.
        return line.condition.find(text) != std::string::npos;
    });
}

std::vector<std::string> LobbyScene::GameIds() const {
    std::vector<std::string> ids;
    for (const auto& game : games->games) {
        ids.push_back(game->id);
    }
    return ids;
}

} // namespace talemoot::testing
