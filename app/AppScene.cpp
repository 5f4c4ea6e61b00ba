/*
 * Puts the app together in one long constructor and then runs it frame by frame. The constructor
 * creates and configures the scene objects, links them by pointers, attaches their views to one
 * canvas from the bottom up, sets the server addresses and starts the scene. Many steps reach
 * earlier objects through static `instance` pointers or references, so the order of creation
 * matters as much as the order of attaching, which decides what covers what. After that `Frame`
 * carries pointer input to the board, ticks the scene and brings the canvas up to date.
 */
#include "AppScene.h"

#include "board/AnimationContent.h"
#include "board/AnimationManager.h"
#include "board/BoardContent.h"
#include "board/CameraManager.h"
#include "board/LightingManager.h"
#include "board/MapManager.h"
#include "board/MaterialManager.h"
#include "board/ModelCatalogue.h"
#include "board/ModelManager.h"
#include "board/ModelTemplate.h"
#include "board/PointerHandler.h"
#include "board/TouchIndicator.h"
#include "board/generators/ColorGenerator.h"
#include "board/generators/DungeonGenerator.h"
#include "board/generators/ForestGenerator.h"
#include "board/generators/NameGenerator.h"
#include "board/generators/PersonGenerator.h"
#include "board/generators/TavernGenerator.h"
#include "board/generators/TownGenerator.h"
#include "engine/Collider.h"
#include "play/EffectManager.h"
#include "play/Indicator.h"
#include "play/MovementManager.h"
#include "play/PlayManager.h"
#include "play/TargetSelector.h"
#include "play/TurnManager.h"
#include "ports/KeychainCredentialStore.h"
#include "render/BoardInput.h"
#include "rules/CharacterClassManager.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/ConfirmedActionView.h"
#include "screens/common/DesignateCreaturesView.h"
#include "screens/common/DialogView.h"
#include "screens/common/ErrorLogView.h"
#include "screens/common/FlashView.h"
#include "screens/common/GenericPlayPrompt.h"
#include "screens/common/KeyboardWatcher.h"
#include "screens/common/LoadingView.h"
#include "screens/common/MenuButton.h"
#include "screens/common/ScreenHost.h"
#include "screens/common/Tabber.h"
#include "screens/editor/EditLightingView.h"
#include "screens/editor/EditMapView.h"
#include "screens/editor/EntityPaletteArea.h"
#include "screens/editor/MapGeneratorView.h"
#include "screens/editor/MapPaletteArea.h"
#include "screens/editor/MapPlayerVisionView.h"
#include "screens/editor/MapScreens.h"
#include "screens/editor/PaletteMenu.h"
#include "screens/editor/PaletteView.h"
#include "screens/lobby/AccountScreens.h"
#include "screens/lobby/ContactForm.h"
#include "screens/lobby/FeedbackView.h"
#include "screens/lobby/GamesView.h"
#include "screens/lobby/MyAccountView.h"
#include "screens/lobby/NotificationView.h"
#include "screens/lobby/NotificationWatcher.h"
#include "screens/lobby/ResetPasswordForm.h"
#include "screens/lobby/ResetPasswordRequestForm.h"
#include "screens/lobby/Settings.h"
#include "screens/lobby/SettingsView.h"
#include "screens/lobby/SignInForm.h"
#include "screens/lobby/SignUpForm.h"
#include "screens/lobby/TutorialsView.h"
#include "screens/lobby/UpgradeView.h"
#include "screens/lobby/VerifyForm.h"
#include "screens/play/AbilityCheckView.h"
#include "screens/play/ActionPanel.h"
#include "screens/play/ActionsView.h"
#include "screens/play/BoardScreens.h"
#include "screens/play/ChatField.h"
#include "screens/play/ChatLogView.h"
#include "screens/play/ChoosePlayerView.h"
#include "screens/play/Compass.h"
#include "screens/play/EditGameView.h"
#include "screens/play/FirstPersonView.h"
#include "screens/play/GameDetailsView.h"
#include "screens/play/InitiativeView.h"
#include "screens/play/InviteView.h"
#include "screens/play/Menu.h"
#include "screens/play/PlayScreen.h"
#include "screens/play/PlaybackControls.h"
#include "screens/play/PreserveLifeView.h"
#include "screens/play/RollDiceView.h"
#include "screens/play/TimeView.h"
#include "screens/play/TurnStatusView.h"
#include "sheets/award/AwardXPView.h"
#include "sheets/colours/ColorChooser.h"
#include "sheets/creation/LevelUpView.h"
#include "sheets/creation/NameGeneratorView.h"
#include "sheets/creation/NewCharacterView.h"
#include "sheets/details/AddEffectView.h"
#include "sheets/details/DetailsView.h"
#include "sheets/inventory/ContainerView.h"
#include "sheets/inventory/SplitView.h"
#include "sheets/monsters/CrEstimatesContent.h"
#include "sheets/monsters/CrEstimator.h"
#include "sheets/monsters/EditMonsterMultiattackView.h"
#include "sheets/monsters/EditMonsterSpellcastingView.h"
#include "sheets/monsters/MonsterBasicAttackView.h"
#include "sheets/spells/EditSpellSlotsView.h"
#include "sheets/spells/SpecialInfoView.h"
#include "sheets/spells/SpellInfoView.h"
#include "spells/SpellContent.h"
#include "spells/SpellManager.h"
#include "sync/APIWrapper.h"
#include "sync/AuthManager.h"
#include "sync/ChatHistory.h"
#include "sync/ErrorLogger.h"
#include "sync/GamesManager.h"
#include "sync/LinksContent.h"
#include "sync/LogManager.h"
#include "sync/NotificationManager.h"
#include "sync/SavedStateManager.h"
#include "sync/ScreenPort.h"
#include "ui/Button.h"
#include "ui/Widget.h"

#include <QString>
#include <QUrl>
#include <fstream>
#include <iterator>

namespace talemoot::app {

namespace {

// Creates the folder with its missing parents and hands the path back, so that it can be used
// inside the initialiser list. A folder that is already there is fine; one that cannot be created
// throws and ends the construction of the app.
std::filesystem::path Made(std::filesystem::path folder) {
    std::filesystem::create_directories(folder);
    return folder;
}

// Makes a keychain store only when the options bring none. A null result therefore goes with a
// given store, and the `credentials` reference, which looks at the same option, never dereferences
// it.
std::unique_ptr<platform::CredentialStore> OwnCredentials(const AppOptions& options,
                                                          platform::DiagnosticLog& log) {
    if (options.credentials != nullptr) {
        return nullptr;
    }
    return std::make_unique<KeychainCredentialStore>("Talemoot", log);
}

} // namespace

// Checks the address strictly and derives both endpoints from it. With https on host h and port
// 8443, `rest` keeps https, host and port and ends in "/prod/", while `channel` has wss, the same
// host and port, and ends in "/prod" without a slash.
std::optional<ServerEndpoints> EndpointsOf(const std::string& server) {
    // Strict parsing makes a malformed address invalid, where the tolerant mode would try to
    // repair it.
    const QUrl url(QString::fromStdString(server), QUrl::StrictMode);
    const QString scheme = url.scheme();
    const QString path = url.path();
    // The scheme can be compared in lower case because QUrl lowers it while parsing. A lone "/"
    // passes as an empty path; a longer path, a query, a fragment or a user name turns the address
    // down.
    if (!url.isValid() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) ||
        url.host().isEmpty() || (!path.isEmpty() && path != QStringLiteral("/")) || url.hasQuery() ||
        url.hasFragment() || !url.userInfo().isEmpty()) {
        return std::nullopt;
    }
    // Dropping the path removes a lone trailing slash, so that appending "/prod" does not give two
    // slashes.
    QUrl origin = url.adjusted(QUrl::RemovePath);
    const std::string rest = origin.toString().toStdString() + "/prod/";
    // Changes `origin` in place, so `rest` has to be taken before this.
    origin.setScheme(scheme == QStringLiteral("https") ? QStringLiteral("wss") : QStringLiteral("ws"));
    return ServerEndpoints{rest, origin.toString().toStdString() + "/prod"};
}

// The initialiser list runs in the order in which the header declares the members, not as written
// here: the scene exists before the ports that take its queue, and `ownCredentials` before the
// reference that may point into it. A credential store, share sheet or URL opener passed in the
// options is kept by reference, so it must outlive this object.
AppScene::AppScene(const AppOptions& options, platform::DiagnosticLog& diagnostics)
    : log{diagnostics}
    , http(scene.GetDispatchQueue(), scrubber, options.httpTimeLimit)
    , webSockets(scene.GetDispatchQueue(), scrubber)
    , settings(Made(options.dataFolder / "settings"))
    , ownCredentials(OwnCredentials(options, diagnostics))
    , credentials(options.credentials != nullptr ? *options.credentials : *ownCredentials)
    , qtDevice(appVersion)
    , givenDevice(options.deviceDetails.value_or(platform::DeviceDetails{}))
    , device(options.deviceDetails ? static_cast<platform::DeviceInfo&>(givenDevice) : qtDevice)
    , clipboardShare(diagnostics)
    , shareSheet(options.shareSheet != nullptr ? *options.shareSheet : clipboardShare)
    , push(scene.GetDispatchQueue())
    , urls(diagnostics)
    , urlOpener(options.urlOpener != nullptr ? *options.urlOpener : urls)
    , files(Made(options.dataFolder / "games"))
    , api(scene.Create<APIWrapper>(
          APIWrapper::Ports{http, webSockets, settings, credentials, reachability, device, scrubber}))
    , auth(scene.Create<AuthManager>())
    , accounts(scene.Create<AccountScreens>(auth))
    , games(scene.Create<GamesManager>())
    , play(scene.Create<PlayManager>())
    , screens(scene.Create<ScreenHost>())
    , dialog(scene.Create<DialogView>())
    , loading(scene.Create<LoadingView>())
    , playScreen(scene.Create<PlayScreen>()) {
    auto& errorLogger = scene.Create<ErrorLogger>(log, crashReporter);
    auto& errorLog = scene.Create<ErrorLogView>(errorLogger);
    auto& menuButton = scene.Create<MenuButton>();
    scene.Create<KeyboardWatcher>(canvas);
    scene.Create<Tabber>(canvas);
    auto& bottomPanel = scene.Create<BottomPanel>();
    auto& flash = scene.Create<FlashView>();
    auto& banner = scene.Create<NotificationView>();
    auto& maps = scene.Create<MapManager>();
    maps.settings = &settings;
    // The looks of projectiles, bursts, named effects and the speech bubble.
    AnimationContent::Load(options.contentFolder / "animations.json")
        .ApplyTo(scene.Create<AnimationManager>());
    auto& chat = scene.Create<ChatHistory>();
    auto& chatLog = scene.Create<ChatLogView>(chat);
    scene.Create<LogManager>(files, &lifecycle);
    scene.Create<SavedStateManager>(files, std::string(appVersion));
    // The catalogue the build copies beside the app; a bad entry is reported and left out.
    const ModelCatalogue catalogue = ModelCatalogue::Load(options.contentFolder / "models.json");
    // `Dress` and `SetUpMovement` reach this manager through `MaterialManager::instance`, so it
    // has to be created before them.
    scene.Create<MaterialManager>(catalogue.materials, catalogue.roles);
    auto& models = scene.Create<ModelManager>();
    models.modelsParent = &scene.Create<engine::SceneObject>("Models");
    // The templates go in before anything looks one up by name: the board content, the pointer,
    // the compass and the movement tool all draw on this manager further down.
    models.AddTemplates(catalogue);
    // One load feeds maps, cameras, lighting, generators, the colour chooser, the palette, the
    // pointer and the compass. It is a local that ends with the constructor, so nothing that runs
    // in a frame may hold on to it.
    BoardContent board = BoardContent::Load(options.contentFolder / "board.json");
    board.ApplyTo(maps, models);
    scene.Create<CameraManager>().Configure(board);
    board.ApplyTo(scene.Create<LightingManager>());
    // The word lists lie in the "names" subfolder, while the colour generator reads from the
    // content folder itself.
    scene.Create<NameGenerator>(NameGenerator::Read(platform::Files(options.contentFolder / "names")));
    scene.Create<ColorGenerator>(ColorGenerator::Read(platform::Files(options.contentFolder)));
    // People and the four generators below are set up against the model manager, hence after its
    // templates are loaded.
    scene.Create<PersonGenerator>(board.People(models));
    board.generators.ApplyTo(scene.Create<DungeonGenerator>(), models);
    board.generators.ApplyTo(scene.Create<TavernGenerator>(), models);
    board.generators.ApplyTo(scene.Create<TownGenerator>(), models);
    board.generators.ApplyTo(scene.Create<ForestGenerator>(), models);
    // Three objects of one type, told apart by name here and by the pointers that `play` gets
    // below.
    auto& selectedIndicator = scene.Create<Indicator>("selected");
    auto& activeIndicator = scene.Create<Indicator>("active");
    auto& turnIndicator = scene.Create<Indicator>("turn");
    scene.Create<TurnManager>();
    scene.Create<EffectManager>();
    scene.Create<CharacterClassManager>();
    // The spell catalogue; a bad entry is reported and left out.
    scene.Create<SpellManager>(SpellContent::Load(options.contentFolder / "spells.json").spells);
    auto& notifications = scene.Create<NotificationManager>(
        NotificationManager::Ports{push, settings, urlOpener, device, scrubber});
    auto& actionPanel = scene.Create<ActionPanel>();
    auto& abilityCheck = scene.Create<AbilityCheckView>();
    auto& chooser = scene.Create<DesignateCreaturesView>();
    auto& preserveLife = scene.Create<PreserveLifeView>();
    auto& abilityInfo = scene.Create<SpecialInfoView>();
    auto& spellInfo = scene.Create<SpellInfoView>();
    auto& spellSlots = scene.Create<EditSpellSlotsView>();
    // The monster ability editors, made in the order the abilities page offers them.
    auto& basicAttackEditor = scene.Create<MonsterBasicAttackView>();
    auto& multiattackEditor = scene.Create<EditMonsterMultiattackView>();
    auto& spellcastingEditor = scene.Create<EditMonsterSpellcastingView>();
    auto& nameGenerator = scene.Create<NameGeneratorView>();
    auto& containerView = scene.Create<ContainerView>();
    auto& crEstimator = scene.Create<CrEstimator>();
    crEstimator.estimates = CrEstimatesContent::Load(options.contentFolder / "cr_estimates.json").estimates;
    auto& addEffect = scene.Create<AddEffectView>();
    auto& colors = scene.Create<ColorChooser>();
    // These steps and the bar's width come from the board content and are set before the chooser's
    // view is attached.
    colors.hueSteps = board.colorChooser.hueSteps;
    colors.satValSteps = board.colorChooser.satValSteps;
    colors.barWidth = board.colorChooser.barWidth;
    auto& inventory = scene.Create<InventoryView>();
    auto& split = scene.Create<SplitView>();
    auto& turnStatus = scene.Create<TurnStatusView>();
    auto& initiative = scene.Create<InitiativeView>();
    auto& playback = scene.Create<PlaybackControls>();
    auto& time = scene.Create<TimeView>();
    auto& menu = scene.Create<Menu>();
    menu.errorLog = &errorLog;
    // The button is created long before the menu, so the link is made by pointer as soon as both
    // exist.
    menuButton.menu = &menu;
    auto& chatField = scene.Create<ChatField>();
    auto& rollDice = scene.Create<RollDiceView>();
    // When the help text cannot be read the dice screen gets an empty one and start-up goes on.
    rollDice.helpText = platform::Files(options.contentFolder / "help").Read("dice.txt").text.value_or("");
    auto& actionBar = scene.Create<ConfirmedActionView>();
    auto& upgrade = scene.Create<UpgradeView>(urlOpener);
    auto& quality = scene.Create<Settings>(
        settings, GraphicsContent::Load(options.contentFolder / "graphics.json"), device.Details().platform);
    // The view takes the settings, the quality object and the notifications as ports, so those
    // come first. Unreadable credits become an empty text. The version check looks up `ScreenPort`
    // only when it is called, so it asks for no order here.
    auto& settingsView = scene.Create<SettingsView>(
        SettingsView::Ports{settings, quality, device.Details().platform, &notifications,
                            platform::Files(options.contentFolder).Read("credits.txt").text.value_or(""), [] {
                                ScreenPort::Get().ShowVersionCheck();
                            }});
    // Stays inactive until the account page's `showSettings` callback, set further down, shows it.
    settingsView.SetActive(false);
    auto& builder = scene.Create<NewCharacterView>(settings);
    auto& levelUp = scene.Create<LevelUpView>();
    auto& award = scene.Create<AwardXPView>();
    // The game menu's views.
    auto& choosePlayer = scene.Create<ChoosePlayerView>();
    auto& gameDetails = scene.Create<GameDetailsView>();
    auto& editGame = scene.Create<EditGameView>();
    auto& invite = scene.Create<InviteView>(shareSheet, device.Details().platform);
    // The GM's palette starts when the add tab first shows it.
    auto& entityPalette = engine::Hidden(scene.Create<EntityPaletteArea>());
    entityPalette.settings = &settings;
    entityPalette.recentlyPlacedCount = board.recentlyPlacedCount;
    auto& palette = scene.Create<PaletteView>();
    auto& paletteMenu = engine::Hidden(scene.Create<PaletteMenu>());
    // The hints, and the help and feedback screens of the lobby and the game menu.
    auto& hintBubble = scene.Create<GenericPlayPrompt>();
    scene.Create<NotificationWatcher>();
    // Not const: the site addresses in the options replace two of its fields before it is applied
    // to the api. The forum, chat and backlog links have no such option and can be passed on at
    // once.
    LinksContent links = LinksContent::Load(options.contentFolder / "links.json");
    auto& contact = scene.Create<ContactForm>();
    scene.Create<FeedbackView>(urlOpener, FeedbackLinks{links.forum, links.chatInvite, links.backlog})
        .contactForm = &contact;
    auto& tutorials = scene.Create<TutorialsView>(urlOpener);

    play.selectedIndicator = &selectedIndicator;
    play.activeIndicator = &activeIndicator;
    play.turnIndicator = &turnIndicator;
    board.ApplyTo(play, models);
    // These three use the model, camera and material managers through their static `instance`
    // pointers, so they must come after those are created. `SetUpCompass` also sets the `compass`
    // member that the last line of the constructor uses.
    SetUpPointer(board);
    SetUpCompass(board);
    SetUpMovement();
    // The point marker lies under the tool: it goes out of sight with it.
    auto& targeting = scene.Create<TargetSelector>();
    auto& pointMarker = scene.Create<Indicator>("target point");
    pointMarker.SetParent(&targeting);
    targeting.Dress(models, *MaterialManager::instance, pointMarker);
    pointMarker.Hide();

    // From the bottom up: later children are drawn over earlier ones.
    ui::Widget& playRoot = playScreen.AttachView(canvas);
    // Comes before the views that follow, since they are attached to the panels of its tabs.
    bottomPanel.Attach(playRoot, playRoot.FindDescendant("Board"));
    chatLog.AttachView(bottomPanel.chatTab->panel);
    chatField.AttachView(bottomPanel.chatTab->panel);
    scene.Create<ActionsView>().AttachView(bottomPanel.actionsTab->panel);
    bottomPanel.actionsTab->filled = true;
    bottomPanel.actionsTab->background.SetActive(true);
    auto& details = scene.Create<DetailsView>();
    details.AttachView(bottomPanel.detailsTab->panel);
    // Linked both ways: the view knows its tab, and `play` gets a pointer to the view just below.
    details.tab = bottomPanel.detailsTab;
    bottomPanel.detailsTab->filled = true;
    bottomPanel.detailsTab->background.SetActive(true);
    play.detailsView = &details;
    inventory.AttachTo(*bottomPanel.inventoryTab);
    palette.AttachView(bottomPanel.addTab->panel);
    bottomPanel.addTab->filled = true;
    // The map editor and its tile strip, which the map-edit camera alone draws.
    scene.Create<MapPaletteArea>();
    scene.Create<EditMapView>().AttachView(bottomPanel.mapTab->panel);
    bottomPanel.mapTab->filled = true;
    // Replaces the camera's whole list of layers instead of adding to it, so this one layer is all
    // it is left with.
    CameraManager::instance->mapEditCamera.layers = {"offScreenEntities"};
    // At the top of the screen, the initiative list under the turn buttons; the menu button over the
    // strip's right end.
    turnStatus.AttachView(playRoot);
    // Attaches the initiative list and keeps the address of the widget that comes back, so that
    // the turn strip knows what hangs beneath it.
    turnStatus.hanging = &initiative.AttachView(*playRoot.FindDescendant("Board"));
    playback.AttachView(*playRoot.FindDescendant("Board"));
    containerView.AttachView(*playRoot.FindDescendant("Board"));
    menuButton.Attach(playRoot);
    // Over the board and its panels, placed in the canvas's units under the tapped entity.
    actionPanel.AttachView(canvas);
    hintBubble.AttachView(canvas);
    // Added after the play screen, the action panel and the hint bubble, so the lobby covers them.
    // It must exist before `screens.views` takes the pointer.
    lobby = &canvas.AddChild("Lobby");
    screens.views = {.connectionUi = lobby,
                     .upgradeView = &upgrade,
                     .actionPanel = &actionPanel,
                     .gamesView = &accounts.gamesView};
    // The account forms share the lobby as parent, so whatever is attached to the canvas after it
    // lies over all of them.
    accounts.gamesView.AttachView(*lobby);
    accounts.signUpForm.AttachView(*lobby);
    accounts.signInForm.AttachView(*lobby);
    accounts.resetPasswordRequestForm.AttachView(*lobby);
    accounts.resetPasswordForm.AttachView(*lobby);
    accounts.verifyForm.AttachView(*lobby);
    accounts.myAccountView.AttachView(*lobby);
    // The captured view belongs to the scene and not to this constructor, so the callback still
    // works after the constructor has returned.
    accounts.myAccountView.showSettings = [&settingsView] {
        settingsView.Show();
    };
    // Attached after the account page, which opens it, so it appears on top of that page.
    settingsView.AttachView(*lobby);
    upgrade.AttachView(*lobby);
    // From here on most views are children of the canvas itself and so lie over both the play
    // screen and the lobby.
    menu.AttachView(canvas);
    errorLog.AttachView(canvas);
    rollDice.AttachView(canvas);
    abilityCheck.AttachView(canvas);
    time.AttachView(canvas);
    chooser.AttachView(canvas);
    preserveLife.AttachView(canvas);
    // The spell pop-up opens from the spellcasting editor's rows: it lies over it.
    spellcastingEditor.AttachView(canvas);
    crEstimator.AttachView(canvas);
    abilityInfo.AttachView(canvas);
    spellInfo.AttachView(canvas);
    spellSlots.AttachView(canvas);
    basicAttackEditor.AttachView(canvas);
    multiattackEditor.AttachView(canvas);
    split.AttachView(canvas);
    builder.AttachView(canvas);
    // Over the builder, whose colour button opens it.
    colors.AttachView(canvas);
    levelUp.AttachView(canvas);
    award.AttachView(canvas);
    choosePlayer.AttachView(canvas);
    gameDetails.AttachView(canvas);
    editGame.AttachView(canvas);
    invite.AttachView(canvas);
    addEffect.AttachView(canvas);
    paletteMenu.AttachView(canvas);
    // The GM's map bar on the play screen, the map panel and the maps menu it opens, and the
    // panel's lighting and vision dialogs.
    scene.Create<MapScreens>().Attach(*playRoot.FindDescendant("Board"), canvas);
    scene.Create<EditLightingView>().AttachView(canvas);
    scene.Create<MapPlayerVisionView>().AttachView(canvas);
    // The generator's form, and its preview's bar over the board with the play layer hidden.
    scene.Create<MapGeneratorView>().AttachView(canvas);
    scene.Create<MapGeneratorPreviewView>().AttachView(canvas);
    // Over the screens that ask for a name.
    nameGenerator.AttachView(canvas);
    tutorials.AttachView(canvas);
    contact.AttachView(canvas);
    // The last five go from the action bar through banner, flash and loading cover to the dialog.
    // A new screen belongs before this point, or it would cover the notices.
    actionBar.AttachView(canvas);
    banner.AttachView(canvas);
    flash.AttachView(canvas);
    // The dialog over the cover: a failure told while the app still waits is what the user touches.
    loading.AttachView(canvas);
    dialog.AttachView(canvas);

    // An address that `EndpointsOf` turns down leaves the api's base addresses untouched and
    // start-up continues. `main` tests the address in the same way and exits before it builds the
    // scene.
    if (const auto endpoints = EndpointsOf(options.server)) {
        api.SetBaseUrl(endpoints->rest);
        api.SetBaseWebsocketUrl(endpoints->channel);
    }
    if (options.productSite) {
        links.productSite = *options.productSite;
    }
    if (options.makerSite) {
        links.makerSite = *options.makerSite;
    }
    // The overrides above must be in `links` by now; a change after this call would not be part of
    // what the api was given.
    links.ApplyTo(api);
    // Comes after the linking, attaching and addressing, because from here on the objects run
    // their own code and may use any of it.
    scene.Start();
    // The rose, a unit across, is this many canvas units across: a fingertip's target on any screen.
    compass->relativeSize = 48;
}

// Members go in reverse order of declaration: first the ports, then the scene, then the canvas, so
// moving a member in the header changes the shutdown. `main` sets `PlayManager::appShutdown`
// before this runs.
AppScene::~AppScene() = default;

// Needs the model manager with its templates and the camera manager with its cameras; both are
// dereferenced without being passed in.
void AppScene::SetUpPointer(BoardContent& board) {
    auto& handler = scene.Create<PointerHandler>();
    handler.arrow = &scene.Create<Indicator>("arrow");
    board.ApplyTo(*handler.arrow, *ModelManager::instance);
    // Hidden once it has its look, so that no arrow stands on the board at the start.
    handler.arrow->Hide();
    scene.Create<BoardScreens>();
    // Without a template of this name the touch indicator is still created, only with an empty
    // node tree.
    const ModelTemplate* touchMarker = ModelManager::instance->GetTemplate(board.touchMarkerModel);
    auto& touches =
        scene.Create<TouchIndicator>(settings, touchMarker ? touchMarker->tree : engine::NodeTemplate{});
    touches.lingerDuration = board.camera.lingerDuration;
    const CameraManager& cameras = *CameraManager::instance;
    // The dispatcher gets its own copy of the list, so a camera added to the manager later would
    // not receive pointer input.
    pointerDispatcher.cameras.assign(cameras.cameras.begin(), cameras.cameras.end());
    pointerDispatcher.dragThreshold = board.dragThreshold;
    // The same threshold as the dispatcher's, so that both agree on when a press has become a
    // drag. This one is static and holds for the whole process.
    BoardInput::dragThreshold = board.dragThreshold;
}

void AppScene::SetUpCompass(const BoardContent& board) {
    compass = &scene.Create<Compass>();
    // A missing model costs only the look: the tap target and the first-person view below are set
    // up all the same.
    if (const ModelTemplate* look = ModelManager::instance->GetTemplate(board.compassModel)) {
        auto& model = scene.Create<engine::SceneObject>("Compass model");
        look->tree.CopyInto(model);
        // Set again after the copy, so that the object keeps this name whatever the copied tree
        // brought along.
        model.SetName("Compass model");
        model.SetParent(compass);
    }
    // The tap target: the rose, a unit across.
    auto& target = compass->AddComponent<engine::BoxCollider>();
    // With its centre at 0.05 and a height of 0.1 the box reaches from 0 to 0.1, standing on the
    // compass's origin. Sideways it reaches from -0.5 to 0.5, which matches the rose.
    target.center = {0, 0.05f, 0};
    target.size = {1, 0.1f, 1};
    auto& firstPerson = scene.Create<FirstPersonView>();
    firstPerson.compass = compass;
    firstPerson.lookSensitivity = board.camera.lookSensitivity;
}

void AppScene::SetUpMovement() {
    auto& movement = scene.Create<MovementManager>();
    const ModelManager& models = *ModelManager::instance;
    // This name and "path marker" are fixed here, unlike the compass and touch models, whose names
    // come from the board content. A template that is not found leaves the tool's own default in
    // place.
    if (const ModelTemplate* square = models.GetTemplate("movement square")) {
        movement.squareTemplate = square->tree;
    }
    if (const ModelTemplate* step = models.GetTemplate("path marker")) {
        movement.pathTemplate = step->tree;
    }
    if (MaterialManager* materials = MaterialManager::instance) {
        movement.difficultTerrainMaterial = materials->Get("MovementDifficult");
        movement.dashMaterial = materials->Get("MovementDash");
        movement.dashDifficultTerrainMaterial = materials->Get("MovementDashDifficult");
    }
}

// Feeds one snapshot of the pointer to the dispatcher, timed by the real-time clock. `FrameDone`
// comes last, once the dispatcher has worked through this frame's input.
void AppScene::DispatchPointer() {
    pointerDispatcher.Frame(scene, engine::PointerSnapshot::Current(), clock.RealtimeSeconds());
    BoardInput::FrameDone();
}

// The order matters. Input goes first, so the tick already sees what a tap changed; the canvas
// follows the tick, so it lays out the state of this frame; the keys are cleared last, so that
// both scene and canvas can read them, and for one frame only. `main` calls this from a 16 ms
// timer and updates the board view and widget model afterwards.
void AppScene::Frame() {
    DispatchPointer();
    scene.Tick();
    canvas.Update();
    canvas.keyInput.Clear();
}

} // namespace talemoot::app
