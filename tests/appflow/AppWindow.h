#pragma once

#include "AppScene.h"
#include "engine/Color.h"
#include "engine/Vector.h"
#include "platform/CredentialStore.h"
#include "platform/DiagnosticLog.h"
#include "render/BoardView.h"
#include "render/ScreenMetrics.h"
#include "render/WidgetTreeModel.h"
#include "support/TempFolder.h"

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QPointF>
#include <QQuickItem>
#include <QQuickView>
#include <QString>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {
class Entity;
}

namespace talemoot::testing {

// The widget paths the flows go by: the lobby's screens (ending in "/"), the open game's menu button
// and the menu's entries, and the dialog's first button.
namespace paths {
inline const std::string signUp = "Canvas/Lobby/SignUpForm/Column/";
inline const std::string signIn = "Canvas/Lobby/SignInForm/Column/";
inline const std::string games = "Canvas/Lobby/GamesView/Scroll/Viewport/Content/";
inline const std::string createGame = "Canvas/Lobby/CreateGameView/Column/";
inline const std::string joinGame = "Canvas/Lobby/JoinGameView/Column/";
inline const std::string account = "Canvas/Lobby/MyAccountView/Column/";
inline const std::string menuButton = "Canvas/PlayScreen/MenuButton/Button";
inline const std::string menu = "Canvas/Menu/Panel/Body/Viewport/Content/";
inline const std::string dialogOk = "Canvas/Dialog/Panel/Buttons/Button0";
} // namespace paths

// A window size the flows run at, and the name a test case gets for it.
struct ScreenSize {
    int width;
    int height;
};
inline std::string SizeName(ScreenSize size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// The whole app in a window of the given size, against a server, driven frame by frame the way
// the app's timer drives it, and operated with real mouse and key events on the drawn items.
class AppWindow {
public:
    AppWindow(const QString& server, int width, int height,
              std::chrono::milliseconds httpTimeLimit = app::QtHttpClient::defaultTimeLimit);
    // Over a data folder that outlives the window, as the app started again finds it. The
    // credential store is the window's own, so no sign-in token carries over.
    AppWindow(const QString& server, int width, int height, const std::filesystem::path& dataFolder);
    // With the app's options as the test sets them after the window's own (device details, a share
    // sheet, ...).
    AppWindow(const QString& server, int width, int height,
              const std::function<void(app::AppOptions&)>& adjustOptions);
    ~AppWindow();

    // Uses the drawing quality of the name, as the settings' choice does; false for a name that
    // is no profile.
    bool UseQuality(const std::string& name);

    // Runs frames and Qt's events until the condition holds; false after the time-out.
    bool RunUntil(const std::function<bool()>& condition, int timeoutMs = 10000);
    void RunFor(int milliseconds);
    // One frame now.
    void Frame();
    // Waits the time with Qt's events, running a frame only when one is due, a frame's time after
    // the last: input sent meanwhile comes between frames as it does from a hand.
    void Wait(int milliseconds);

    // The drawn item of a widget path, or null.
    QQuickItem* Item(const std::string& path) const;
    // Whether the item of the path is drawn (visible) now.
    bool Shows(const std::string& path) const;
    // Waits until the item is drawn, then clicks its centre with the mouse.
    bool Click(const std::string& path);
    // Clicks into the field and types the text key by key.
    bool Type(const std::string& path, const std::string& text);
    void Key(Qt::Key key);

    QImage Grab();
    // The text of the label (or field) at the widget path.
    std::string LabelText(const std::string& path) const;
    // Writes the app's log, what the screens show and every dialog message to stderr, for a test
    // that failed.
    void PrintState() const;

    // The app's object of the kind; a scene without one is a broken app (std::logic_error).
    template <typename T> T& Object() const {
        T* found = app->scene.FindFirst<T>();
        if (found == nullptr) {
            throw std::logic_error("the app has no such object");
        }
        return *found;
    }
    // Where the grab shows a scene point, as the main camera shows it.
    QPointF ScreenPoint(engine::Vector3 world) const;
    // The grab's pixel over a scene point, as the main camera shows it.
    QColor PixelAt(const QImage& grab, engine::Vector3 world) const;
    // Whether the scene point lies in the grab and in the part of the window the main camera
    // draws the board in: a check of the pixel there reads the board.
    bool InBoardView(const QImage& grab, engine::Vector3 world) const;
    // The window point nearest a scene point, as the main camera shows it.
    QPoint PointOf(engine::Vector3 world) const;
    // A press and a release a few frames apart, as a hand taps, then the frames of settleMs.
    void Tap(QPoint at, int settleMs = 400);
    // The item's rectangle in the grab.
    QRect PixelsOf(const std::string& path) const;
    // Scrolls the scroll view until the item of the path lies inside it, as a user's scrolling
    // would; gives up after 40 steps.
    void ScrollIntoView(const std::string& scrollView, const std::string& path);
    // Saves the grab as NAME-WIDTHxHEIGHT.png in the build's screenshot folder.
    void Save(const QImage& grab, const QString& name) const;
    // Grabs one screenshot after another until quiet has held for a second (20 s at the most),
    // handing each to look with the seconds since the first; every saveEvery-th grab is saved as
    // the name and its number.
    void WatchUntilQuiet(const QString& name, int saveEvery,
                         const std::function<void(const QImage&, double)>& look,
                         const std::function<bool()>& quiet);
    // Signs in with real clicks and keys as the account (password "secret1") and opens the first
    // game of its list; false when a step does not come.
    bool SignInAndOpenFirstGame(const std::string& email);
    // Signs up with real clicks and keys as the account (password "secret1"); false when its games
    // list does not come.
    bool SignUpAs(const std::string& email);
    // Whether the open game's screen shows, the lobby gone.
    bool ShowsGame() const;
    // Opens the game menu with a real click once nothing covers the game; false when it does not show.
    bool OpenMenu();
    // Leaves the open game through the menu's Exit with real clicks; false when a step does not come.
    bool ExitGame();

    // Declared first, so it goes last: the app counts as quitting while its objects go, as the
    // app's main has it, and no longer once they are gone.
    struct QuitMark {
        ~QuitMark();
    } quitMark;
    platform::MemoryDiagnosticLog log;
    platform::MemoryCredentialStore credentials;
    // The data folder when none is given.
    TempFolder folder;
    std::unique_ptr<app::AppScene> app;
    // Outlives the view, whose board reads it.
    std::unique_ptr<app::BoardView> board;
    QQuickView view;
    std::unique_ptr<app::ScreenMetrics> screen;
    std::unique_ptr<app::WidgetTreeModel> model;
    int width;
    int height;
    // A frame's time: about sixty a second, as the app's timer drives it; a test may slow it down.
    int frameMilliseconds = 16;
    // Runs after each frame, once what the frame changed is on the drawn items.
    std::function<void()> afterFrame;

private:
    // The data folder given, or else the window's own.
    AppWindow(const QString& server, int width, int height, std::chrono::milliseconds httpTimeLimit,
              const std::filesystem::path* dataFolder,
              const std::function<void(app::AppOptions&)>& adjustOptions = {});

    QElapsedTimer sinceFrame;
};

// Signs up as gm@example.com and creates the game "Crypt of Ash" with real clicks, and waits until
// its board shows; a step that does not happen fails the test.
void OpenNewGame(AppWindow& window);

// The scene point over the board at the height, in squares from the map's origin.
engine::Vector3 Squares(float x, float y, float height);

// The path of the shown row of that name in the bottom sheet's actions list, at any depth of the
// list; empty when none.
std::string ActionsRowPath(const AppWindow& window, std::string_view name);
// The actions list's own path, ending in "/".
extern const std::string actionsViewPath;
// Makes the creature the active one with real taps when it is not, then opens the actions tab
// and waits for its rows; false when a step does not come.
bool OpenActionsOf(AppWindow& window, const Entity& creature);

// The path of the dialog's button of that index, and the labels of the buttons it shows, in order.
std::string DialogButton(std::size_t index);
std::vector<std::string> DialogButtonLabels(const AppWindow& window);

// Whether the grab holds more than one colour inside the rectangle.
bool NotUniform(const QImage& grab, const QRect& rect);
// The squared distance of the pixel from the colour, in screen colour components of 0 to 1.
float ColourDistance(QColor pixel, engine::Color colour);

} // namespace talemoot::testing
