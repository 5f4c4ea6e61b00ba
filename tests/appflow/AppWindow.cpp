/*
 * Runs the real app in a Qt Quick window of a given size and lets a test drive it as a user would.
 * Time passes in the app through Frame(), which the waiting methods call in a loop; clicks, keys
 * and grabs end or begin with such a run, so a test sees the state after the app has reacted.
 * Screen elements are addressed by widget path and read from the items the model publishes, while
 * board points go through the main camera and the canvas scale to window pixels. The free
 * functions at the end build longer steps from these.
 */
#include "AppWindow.h"

#include "board/CameraManager.h"
#include "play/PlayManager.h"
#include "rules/Character.h"
#include "screens/common/DialogView.h"
#include "screens/lobby/Settings.h"
#include "screens/play/ActionsView.h"
#include "screens/play/PlayScreen.h"
#include "ui/Label.h"
#include "util/Units.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <iostream>
#include <set>

namespace talemoot::testing {

namespace {

QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

AppWindow::AppWindow(const QString& server, int windowWidth, int windowHeight,
                     std::chrono::milliseconds httpTimeLimit)
    : AppWindow(server, windowWidth, windowHeight, httpTimeLimit, nullptr) {}

AppWindow::AppWindow(const QString& server, int windowWidth, int windowHeight,
                     const std::filesystem::path& dataFolder)
    : AppWindow(server, windowWidth, windowHeight, app::QtHttpClient::defaultTimeLimit, &dataFolder) {}

AppWindow::AppWindow(const QString& server, int windowWidth, int windowHeight,
                     const std::function<void(app::AppOptions&)>& adjustOptions)
    : AppWindow(server, windowWidth, windowHeight, app::QtHttpClient::defaultTimeLimit, nullptr,
                adjustOptions) {}

// The other constructors delegate here. The scene comes first because the metrics, the widget
// model and the board view are all built on its canvas.
AppWindow::AppWindow(const QString& server, int windowWidth, int windowHeight,
                     std::chrono::milliseconds httpTimeLimit, const std::filesystem::path* dataFolder,
                     const std::function<void(app::AppOptions&)>& adjustOptions)
    : width{windowWidth}
    , height{windowHeight} {
    app::AppOptions options;
    options.server = server.toStdString();
    options.httpTimeLimit = httpTimeLimit;
    // Without a folder from the caller the window uses its own; passing one lets a test supply
    // stored settings.
    options.dataFolder = dataFolder != nullptr ? *dataFolder : folder.Path();
    options.credentials = &credentials;
    // Runs after the defaults are filled in and before the scene is built from them, so a test can
    // replace any option.
    if (adjustOptions) {
        adjustOptions(options);
    }
    app = std::make_unique<app::AppScene>(options, log);
    // Asked once, the push question would stand over every game these tests open; the notices'
    // own test takes the setting away again.
    app->settings.SetString("prompted_for_push", "true");
    // Without smoothing and shadows the board's pixels keep the exact colours the tests read; a
    // test that stored another quality in its data folder keeps it.
    if (!app->settings.Find(Settings::qualityKey).has_value()) {
        (void)UseQuality("Low");
    }
    view.resize(width, height);
    screen = std::make_unique<app::ScreenMetrics>(view, app->canvas);
    model = std::make_unique<app::WidgetTreeModel>(app->canvas);
    board = std::make_unique<app::BoardView>(app->scene, app->canvas);
    board->ShowIn(view);
    model->ShowIn(view);
    view.show();
    (void)QTest::qWaitForWindowExposed(&view);
}

// A destructor's body runs before the members are destroyed, so the flag is already set while the
// app scene is torn down.
AppWindow::~AppWindow() {
    PlayManager::appShutdown = true;
}

// The flag is static and outlives the window. Left set, it would still read true when a test opens
// its next window in the same process.
AppWindow::QuitMark::~QuitMark() {
    PlayManager::appShutdown = false;
}

// Picks the profile whose name matches exactly. Returns false and changes nothing when no Settings
// instance exists or no profile has that name.
bool AppWindow::UseQuality(const std::string& name) {
    Settings* settings = Settings::instance;
    if (settings == nullptr) {
        return false;
    }
    const auto& profiles = settings->QualitySettings();
    const auto named = std::ranges::find(profiles, name, &QualityProfile::name);
    if (named == profiles.end()) {
        return false;
    }
    settings->SetQuality(*named);
    return true;
}

// The condition is checked before the deadline, so one that came true in the last round still
// counts. If it already holds on entry, a single frame is drawn. A timeout returns false without
// that closing frame.
bool AppWindow::RunUntil(const std::function<bool()>& condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        Frame();
        QCoreApplication::processEvents(QEventLoop::AllEvents, frameMilliseconds);
        QTest::qWait(frameMilliseconds);
    }
    // One more frame, so that what the condition saw is drawn.
    Frame();
    QCoreApplication::processEvents();
    return true;
}

// The app advances first, so that the board and the widget items show this frame's state and not
// the last one's. The timer restarts after that work, and afterFrame runs last, when the frame is
// complete.
void AppWindow::Frame() {
    app->Frame();
    board->Update();
    model->Publish();
    sinceFrame.start();
    if (afterFrame) {
        afterFrame();
    }
}

// Keeps the frame rhythm across calls, where RunFor draws at least one frame per call. With frames
// 10 ms apart and the last one 7 ms ago, Wait(5) sleeps 3 ms, draws, then sleeps the remaining 2
// ms. Zero or less returns at once.
void AppWindow::Wait(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    for (qint64 left = milliseconds; left > 0; left = milliseconds - timer.elapsed()) {
        // Before the first frame the timer is invalid, and a frame is due immediately.
        const qint64 due = sinceFrame.isValid() ? frameMilliseconds - sinceFrame.elapsed() : 0;
        if (due <= 0) {
            Frame();
            continue;
        }
        QTest::qWait(static_cast<int>(std::min(left, due)));
    }
}

// The time limit lies 5 seconds beyond the wanted time, so the elapsed time normally ends the loop
// and the result can be ignored.
void AppWindow::RunFor(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    (void)RunUntil([&] { return timer.elapsed() >= milliseconds; }, milliseconds + 5000);
}

// Searches only the direct children of the root object, whose object names are full widget paths.
// Gives null when the root or the item does not exist.
QQuickItem* AppWindow::Item(const std::string& path) const {
    const QString name = ToQString(path);
    if (view.rootObject() == nullptr) {
        return nullptr;
    }
    for (QQuickItem* item : view.rootObject()->childItems()) {
        if (item->objectName() == name) {
            return item;
        }
    }
    return nullptr;
}

// An item of zero width or height counts as not shown. Position is not considered: an item
// scrolled outside the window, or covered by another, still counts.
bool AppWindow::Shows(const std::string& path) const {
    const QQuickItem* item = Item(path);
    return item != nullptr && item->isVisible() && item->width() > 0 && item->height() > 0;
}

// The event goes to the window at the item's middle, so whatever lies on top there receives it.
// True means the item was shown and clicked, not that the click had an effect.
bool AppWindow::Click(const std::string& path) {
    if (!RunUntil([&] { return Shows(path); })) {
        return false;
    }
    const QQuickItem* item = Item(path);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(&view, Qt::LeftButton, {}, centre.toPoint());
    RunFor(50);
    return true;
}

// The click gives the field the focus before the keys are sent. Text must stay within Latin-1,
// since toLatin1 turns other characters into 0.
bool AppWindow::Type(const std::string& path, const std::string& text) {
    if (!Click(path)) {
        return false;
    }
    for (const QChar character : ToQString(text)) {
        QTest::keyClick(&view, character.toLatin1());
    }
    RunFor(50);
    return true;
}

void AppWindow::Key(Qt::Key key) {
    QTest::keyClick(&view, key);
    RunFor(50);
}

// A missing widget and one that is no label both give the marker text, so a failed comparison
// names the path.
std::string AppWindow::LabelText(const std::string& path) const {
    const auto* label = dynamic_cast<const ui::Label*>(app->canvas.Find(path));
    return label != nullptr ? label->Text() : std::string("<no label at ") + path + ">";
}

void AppWindow::PrintState() const {
    for (const std::string& line : log.Texts(platform::LogKind::log)) {
        std::cerr << "log: " << line << '\n';
    }
    for (const std::string& line : log.Texts(platform::LogKind::warning)) {
        std::cerr << "warning: " << line << '\n';
    }
    std::cerr << "lobby shown: " << Shows("Canvas/Lobby")
              << " play screen active: " << app->playScreen.ActiveSelf()
              << " lobby active: " << app->lobby->IsActive() << " dialog showing: " << app->dialog.IsShowing()
              << '\n';
    for (const std::string& line : app->dialog.History()) {
        std::cerr << "dialog: " << line << '\n';
    }
}

// Runs the app for 50 ms first so that recent changes are on screen. Animations move on meanwhile,
// and successive grabs are at least that far apart.
QImage AppWindow::Grab() {
    RunFor(50);
    return view.grabWindow();
}

// Rounded outwards to whole pixels so that the item is fully covered; empty when there is no such
// item.
QRect AppWindow::PixelsOf(const std::string& path) const {
    const QQuickItem* item = Item(path);
    if (item == nullptr) {
        return {};
    }
    return item->mapRectToScene(item->boundingRect()).toAlignedRect();
}

// Measures again after each scroll step. With a view from 100 to 500 and an item from 520 to 560,
// the step is +60; if that moves the item by 60 pixels, it then spans 460 to 500 and the loop
// ends. An item taller than the view never fits, so 40 steps are the limit.
void AppWindow::ScrollIntoView(const std::string& scrollView, const std::string& path) {
    for (int i = 0; i < 40; ++i) {
        const QRect shown = PixelsOf(scrollView);
        const QRect wanted = PixelsOf(path);
        if (wanted.bottom() <= shown.bottom() && wanted.top() >= shown.top()) {
            return;
        }
        app->canvas.Scroll(scrollView, wanted.top() < shown.top() ? -60.0f : 60.0f);
        RunFor(30);
    }
}

// The file name carries the window size asked for, as in party-end-390x844.png, so runs at
// different sizes do not overwrite each other.
void AppWindow::Save(const QImage& grab, const QString& name) const {
    QDir().mkpath(QStringLiteral(TALEMOOT_SCREENSHOT_DIR));
    grab.save(QStringLiteral(TALEMOOT_SCREENSHOT_DIR "/%1-%2x%3.png").arg(name).arg(width).arg(height));
}

// The camera answers in canvas units; at a scale factor of 2, x = 100 is pixel 200.
QPointF AppWindow::ScreenPoint(engine::Vector3 world) const {
    const engine::Vector3 at = Object<CameraManager>().mainCamera.WorldToScreenPoint(world);
    const float scale = app->canvas.ScaleFactor();
    return {at.x * scale, at.y * scale};
}

// Returns once quiet has held at each grab for more than a second, or after 20 seconds without
// telling which. Quiet first seen at 4.2 s ends the watch at the first grab past 5.2 s, unless a
// grab in between is not quiet and restarts the count.
void AppWindow::WatchUntilQuiet(const QString& name, int saveEvery,
                                const std::function<void(const QImage&, double)>& look,
                                const std::function<bool()>& quiet) {
    QElapsedTimer timer;
    timer.start();
    double quietSince = -1;
    for (int grabs = 1; timer.elapsed() < 20000; ++grabs) {
        const QImage grab = Grab();
        const double now = static_cast<double>(timer.elapsed()) / 1000;
        // Comes before quiet, which may therefore rely on what look has just recorded.
        look(grab, now);
        // With saveEvery at 8, grabs 1, 9 and 17 are saved.
        if (grabs % saveEvery == 1) {
            Save(grab, name + QString::number(grabs));
        }
        if (!quiet()) {
            quietSince = -1;
        } else if (quietSince < 0) {
            quietSince = now;
        } else if (now - quietSince > 1) {
            return;
        }
    }
}

// Cuts the coordinates down to whole pixels, where PointOf rounds. The point must lie within the
// grab; InBoardView tells whether it does.
QColor AppWindow::PixelAt(const QImage& grab, engine::Vector3 world) const {
    const QPointF at = ScreenPoint(world);
    return grab.pixelColor(static_cast<int>(at.x()), static_cast<int>(at.y()));
}

// The camera's viewport is in canvas units too, so it is scaled like the point. Being in view does
// not mean that nothing hides the point.
bool AppWindow::InBoardView(const QImage& grab, engine::Vector3 world) const {
    const CameraManager* cameras = app->scene.FindFirst<CameraManager>();
    if (cameras == nullptr) {
        return false;
    }
    const engine::Camera& camera = cameras->mainCamera;
    const engine::Vector3 at = camera.WorldToScreenPoint(world);
    const float scale = app->canvas.ScaleFactor();
    const QPointF point(at.x * scale, at.y * scale);
    const QRectF drawn(camera.viewport.x * scale, camera.viewport.y * scale, camera.viewport.width * scale,
                       camera.viewport.height * scale);
    // The pixel PixelAt reads.
    return drawn.contains(point) &&
           grab.rect().contains(static_cast<int>(point.x()), static_cast<int>(point.y()));
}

QPoint AppWindow::PointOf(engine::Vector3 world) const {
    const QPointF at = ScreenPoint(world);
    return {static_cast<int>(std::lround(at.x())), static_cast<int>(std::lround(at.y()))};
}

// Frames run while the button is down, so the app sees press and release in different frames,
// unlike in Click.
void AppWindow::Tap(QPoint at, int settleMs) {
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, at);
    RunFor(60);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, at);
    RunFor(settleMs);
}

// Each step waits for its target, and the first failure ends the chain with false. The account
// must already exist with this password and have a game in its list.
bool AppWindow::SignInAndOpenFirstGame(const std::string& email) {
    using namespace paths;
    const std::string play = games + "GamesList/Row0/Footer/PlayButton";
    return RunUntil([&] { return Shows(signUp + "Email") && !Shows("Canvas/Lobby/UpgradeView"); }) &&
           Click(signUp + "SignIn") && Type(signIn + "Email", email) &&
           Type(signIn + "Password", "secret1") && Click(signIn + "SignIn") &&
           RunUntil([&] { return Shows(play); }) && Click(play) && RunUntil([&] { return ShowsGame(); });
}

// Ends in the lobby with the games page shown and no game open.
bool AppWindow::SignUpAs(const std::string& email) {
    using namespace paths;
    return RunUntil([&] { return Shows(signUp + "Email") && !Shows("Canvas/Lobby/UpgradeView"); }) &&
           Type(signUp + "Email", email) && Type(signUp + "Password", "secret1") &&
           Type(signUp + "PasswordConfirm", "secret1") && Click(signUp + "SignUp") &&
           RunUntil([&] { return Shows(games + "Actions/JoinGameButton"); });
}

bool AppWindow::ShowsGame() const {
    return Shows(paths::menuButton) && !Shows("Canvas/Lobby");
}

bool AppWindow::OpenMenu() {
    // The loading cover takes every click while it shows.
    return RunUntil([&] { return !Shows("Canvas/Loading"); }) && Click(paths::menuButton) &&
           RunUntil([&] { return Shows("Canvas/Menu/Panel"); });
}

// Returns after the click on Exit, without waiting for the lobby to appear.
bool AppWindow::ExitGame() {
    if (!OpenMenu()) {
        return false;
    }
    // On a small phone the GM's menu runs past the screen: scroll to Exit as a user would.
    ScrollIntoView("Canvas/Menu/Panel/Body", paths::menu + "Exit");
    return Click(paths::menu + "Exit");
}

const std::string actionsViewPath = "Canvas/PlayScreen/BottomPanel/Sheet/Panels/Actions/ActionsView/";

// Walks the list depth first with its own stack. A row is an active widget whose Texts/Name label
// equals the name; among siblings the later one is found first. Gives an empty path when the list
// or the name is not there.
std::string ActionsRowPath(const AppWindow& window, std::string_view name) {
    std::vector<const ui::Widget*> open{window.app->canvas.Find(actionsViewPath + "List/Viewport/Content")};
    while (!open.empty() && open.back() != nullptr) {
        const ui::Widget* widget = open.back();
        open.pop_back();
        if (const auto* label = dynamic_cast<const ui::Label*>(widget->FindDescendant("Texts/Name"));
            label != nullptr && widget->IsActiveInHierarchy() && label->Text() == name) {
            return widget->Path();
        }
        for (const auto& child : widget->Children()) {
            open.push_back(child.get());
        }
    }
    return {};
}

// Goes through the board and the creature's panel only if the creature is not active yet, so it
// must then be on screen to be tapped. Success means its abilities are listed and the blocking
// cover is gone.
bool OpenActionsOf(AppWindow& window, const Entity& creature) {
    const std::string panel = "Canvas/ActionPanel/Panel/";
    const auto active = [&] {
        return static_cast<const Entity*>(window.app->play.ActiveCharacter()) == &creature;
    };
    if (!active()) {
        window.Tap(window.PointOf(creature.Position()));
        if (!window.RunUntil([&] { return window.Shows(panel + "SetActive"); }) ||
            !window.Click(panel + "SetActive")) {
            return false;
        }
    }
    if (!window.RunUntil(active) || !window.Click("Canvas/PlayScreen/BottomPanel/Sheet/Tabs/Actions")) {
        return false;
    }
    const ActionsView& list = window.Object<ActionsView>();
    return window.RunUntil(
        [&] { return !list.Abilities().empty() && !window.Shows(actionsViewPath + "Blocking"); });
}

std::string DialogButton(std::size_t index) {
    return "Canvas/Dialog/Panel/Buttons/Button" + std::to_string(index);
}

// Buttons are numbered from 0 and reading stops at the first one not shown. It does not wait, so
// the dialog must already be up.
std::vector<std::string> DialogButtonLabels(const AppWindow& window) {
    std::vector<std::string> labels;
    for (std::size_t i = 0; window.Shows(DialogButton(i)); ++i) {
        labels.push_back(window.LabelText(DialogButton(i) + "/Label"));
    }
    return labels;
}

// The second square coordinate runs along world z, and height stays in world units. Squares(0.5,
// 0.5, 0) is the middle of square (0, 0) on the ground.
engine::Vector3 Squares(float x, float y, float height) {
    return {x * Units::m2ftConvert, height, y * Units::m2ftConvert};
}

// The squared distance, without a root: 0 for equal colours, 3 between black and white. A limit of
// 0.02 allows about 0.14 in a single channel. Alpha is ignored.
float ColourDistance(QColor pixel, engine::Color colour) {
    const float dr = static_cast<float>(pixel.redF()) - colour.r;
    const float dg = static_cast<float>(pixel.greenF()) - colour.g;
    const float db = static_cast<float>(pixel.blueF()) - colour.b;
    return dr * dr + dg * dg + db * db;
}

// A failed ASSERT returns from this function only, so the calling test must check for fatal
// failures itself.
void OpenNewGame(AppWindow& window) {
    using namespace paths;
    ASSERT_TRUE(window.RunUntil(
        [&] { return window.Shows(signUp + "Email") && !window.Shows("Canvas/Lobby/UpgradeView"); }));
    ASSERT_TRUE(window.Type(signUp + "Email", "gm@example.com"));
    ASSERT_TRUE(window.Type(signUp + "Password", "secret1"));
    ASSERT_TRUE(window.Type(signUp + "PasswordConfirm", "secret1"));
    ASSERT_TRUE(window.Click(signUp + "SignUp"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(games + "NoGames"); }));
    ASSERT_TRUE(window.Click(games + "Actions/NewGameButton"));
    ASSERT_TRUE(window.Type(createGame + "NameField", "Crypt of Ash"));
    ASSERT_TRUE(window.Click(createGame + "Submit"));
    ASSERT_TRUE(window.RunUntil([&] { return window.ShowsGame(); }));
}

// One differing pixel is enough, and the search stops there. A rectangle wholly outside the grab
// gives false, the same as a single flat colour.
bool NotUniform(const QImage& grab, const QRect& rect) {
    const QRect inside = rect.intersected(grab.rect());
    if (inside.isEmpty()) {
        return false;
    }
    std::set<QRgb> colours;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            colours.insert(grab.pixel(x, y));
            if (colours.size() > 1) {
                return true;
            }
        }
    }
    return false;
}

} // namespace talemoot::testing
