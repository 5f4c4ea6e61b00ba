/*
 * Builds one complete client without a window: the members create the managers, screens and Qt
 * ports, and the constructor body loads the content, wires what refers to each other and starts
 * the scene. Members are initialised in the order the class declares them, whatever the order of
 * this list, so a member may use just those declared above it. The diagnostic log comes first
 * because the scene and the error logger are handed it.
 */
#include "ClientScene.h"

#include "board/AnimationContent.h"
#include "platform/ContentFolder.h"
#include "spells/SpellContent.h"
#include "spells/SpellManager.h"

#include <string>

namespace talemoot::integration {

namespace {

// Returns the path so that a folder can be made inside an initialiser, right before the member
// that needs it. An existing folder is left as it is.
std::filesystem::path Made(std::filesystem::path folder) {
    std::filesystem::create_directories(folder);
    return folder;
}

std::string Loopback(std::uint16_t port, std::string_view scheme, std::string_view path) {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + std::string(path);
}

} // namespace

// Lines may come from the network threads as well as the main one, so the lock keeps each line and
// its stack trace together. The flush after every line keeps the file complete up to the last line
// when the process is killed.
void FileDiagnosticLog::Emit(const platform::LogLine& line) {
    std::lock_guard lock(mutex);
    out << '[' << platform::LogKindName(line.kind) << "] " << line.condition << '\n';
    if (!line.stackTrace.empty()) {
        out << line.stackTrace << '\n';
    }
    out.flush();
}

ClientScene::ClientScene(const std::filesystem::path& folder, std::uint16_t port)
    : log(Made(folder) / "diagnostic.log")
    , errorLogger(scene.Create<ErrorLogger>(log, crashReporter))
    , errorLogView(scene.Create<ErrorLogView>(errorLogger))
    , screens(scene.Create<ScreenHost>())
    , auth(scene.Create<AuthManager>())
    , accounts(scene.Create<AccountScreens>(auth))
    , games(scene.Create<GamesManager>())
    , dialog(scene.Create<DialogView>())
    , bottom(scene.Create<BottomPanel>())
    , loading(scene.Create<LoadingView>())
    , maps(scene.Create<MapManager>())
    , animations(scene.Create<AnimationManager>())
    , chat(scene.Create<ChatHistory>())
    , files(Made(folder / "data"))
    , logs(scene.Create<LogManager>(files))
    , saved(scene.Create<SavedStateManager>(files, std::string(appVersion)))
    , http(scene.GetDispatchQueue(), scrubber)
    , webSockets(scene.GetDispatchQueue(), scrubber)
    , settings(Made(folder / "settings"))
    , device(appVersion)
    , api(scene.Create<APIWrapper>(
          APIWrapper::Ports{http, webSockets, settings, credentials, reachability, device, scrubber}))
    , models(scene.Create<ModelManager>())
    , cameras(scene.Create<CameraManager>())
    , selectedIndicator(scene.Create<Indicator>("selected"))
    , activeIndicator(scene.Create<Indicator>("active"))
    , turnIndicator(scene.Create<Indicator>("turn"))
    , play(scene.Create<PlayManager>())
    , turns(scene.Create<TurnManager>())
    , effects(scene.Create<EffectManager>())
    , classes(scene.Create<CharacterClassManager>())
    , flash(scene.Create<FlashView>())
    , chatField(scene.Create<ChatField>())
    , chooser(scene.Create<DesignateCreaturesView>())
    , movement(scene.Create<MovementManager>())
    , targeting(scene.Create<TargetSelector>())
    , actionBar(scene.Create<ConfirmedActionView>()) {
    // The build's catalogues, board settings and animation looks, copied beside this program: the
    // names of the effects its abilities play are the looks' names, as on the app.
    scene.Create<SpellManager>(SpellContent::Load(platform::ContentFolder() / "spells.json").spells);
    // The catalogue was loaded by its member initialiser, before this body runs.
    scene.Create<MaterialManager>(catalogue.materials, catalogue.roles);
    AnimationContent::Load(platform::ContentFolder() / "animations.json").ApplyTo(animations);
    models.AddTemplates(catalogue);
    // One loaded board serves the maps, models, cameras and, once its indicators are set, the play
    // manager.
    BoardContent board = BoardContent::Load(BoardContent::BesideProgram());
    board.ApplyTo(maps, models);
    cameras.Configure(board);
    maps.settings = &settings;
    screens.views.gamesView = &accounts.gamesView;
    play.selectedIndicator = &selectedIndicator;
    play.activeIndicator = &activeIndicator;
    play.turnIndicator = &turnIndicator;
    board.ApplyTo(play, models);
    api.SetBaseUrl(Loopback(port, "http", "/prod/"));
    api.SetBaseWebsocketUrl(Loopback(port, "ws", "/prod"));
    chatField.AttachView(bottom.chatTab->panel);
    // Comes last, so that the scene starts with its content, settings and addresses in place.
    scene.Start();
}

} // namespace talemoot::integration
