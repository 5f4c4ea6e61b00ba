/*
 * Runs the same four tests over the create and the join form, whose differences are held as data
 * in Form: paths, typed and shown text, refusal, expected URL and keyboard. Each test opens its
 * form from the games list with Open, acts on the canvas, and supplies the server's reply through
 * Answer where a request was sent. Results are read from the canvas, the dialog and the lobby's
 * services. A separate test without a lobby checks how the join form rewrites its code.
 */
#include "screens/lobby/CreateGameView.h"
#include "screens/lobby/JoinGameView.h"
#include "support/LobbyOnCanvas.h"
#include "ui/TextField.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::LobbyScene;
using Texts = std::vector<std::string>;

// One of the two forms: how it is opened, what is typed and shown, and what the server is asked.
struct Form {
    std::string name;
    std::string opener;
    std::string field;
    // What the test types and what the field then holds; they differ for the join form, where
    // "ab12cd" becomes "AB12CD".
    std::string typed;
    std::string shown;
    std::string refusal;
    std::string url;
    ui::ContentType kind;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Form;
// without it a failing parameter is printed as raw bytes.
void PrintTo(const Form& form, std::ostream* out) {
    *out << form.name;
}

class CreateJoinTest : public testing::LobbyOnCanvas, public ::testing::WithParamInterface<Form> {
protected:
    // Signed in with one game listed, the form open.
    void Open() {
        StartSignedIn();
        // The list's own request has to be answered first, so that a later Answer goes to the
        // form's request.
        Answer(200, LobbyScene::GamesReply({"g-1"}));
        ASSERT_TRUE(canvas.Click(std::string(list) + GetParam().opener));
        lobby.Frames();
        canvas.Update();
        ASSERT_TRUE(FormShown());
    }
    std::string Path(std::string_view part) const {
        return "Canvas/" + GetParam().name + "/Column/" + std::string(part);
    }
    std::string FieldText() { return TextAt(Path(GetParam().field)); }
    bool FormShown() { return Shown("Canvas/" + GetParam().name); }
};

TEST_P(CreateJoinTest, TheFieldTakesTheFocusEachTimeTheFormOpensAndAsksForItsKeyboard) {
    Open();
    EXPECT_EQ(canvas.TakeFocusRequest(), Path(GetParam().field));
    // Taking a request also clears it, so one opening asks for the focus exactly once.
    EXPECT_EQ(canvas.TakeFocusRequest(), std::nullopt);
    const auto* field = dynamic_cast<const ui::TextField*>(canvas.Find(Path(GetParam().field)));
    // Null if the path is missing or the widget is of another type, hence the fatal check before
    // the pointer is used.
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->contentType, GetParam().kind);

    EXPECT_TRUE(canvas.Click(Path("Cancel")));
    lobby.Frames();
    canvas.Update();
    // Closing the form must leave no request behind, or the check after the second opening would
    // prove nothing.
    EXPECT_EQ(canvas.TakeFocusRequest(), std::nullopt);
    ASSERT_TRUE(canvas.Click(std::string(list) + GetParam().opener));
    canvas.Update();
    EXPECT_EQ(canvas.TakeFocusRequest(), Path(GetParam().field));
}

TEST_P(CreateJoinTest, AnEmptyFieldIsRefusedAndNothingIsSent) {
    Open();
    const std::size_t before = Requests();
    EXPECT_TRUE(canvas.Click(Path("Submit")));
    lobby.Frames();
    EXPECT_EQ(lobby.dialog->Message(), GetParam().refusal);
    EXPECT_EQ(lobby.dialog->Buttons(), Texts{"OK"});
    EXPECT_FALSE(LoadingView::Showing());
    EXPECT_EQ(Requests(), before);
    EXPECT_TRUE(FormShown());
}

TEST_P(CreateJoinTest, TheAnsweredGameOpensAndTheFormEmptiesAndHides) {
    Open();
    EXPECT_TRUE(canvas.TypeText(Path(GetParam().field), GetParam().typed));
    EXPECT_EQ(FieldText(), GetParam().shown);
    EXPECT_TRUE(canvas.Click(Path("Submit")));
    lobby.Frames();
    EXPECT_TRUE(LoadingView::Showing());
    EXPECT_EQ(LastUrl(), GetParam().url);
    // A post, although the values travel in the URL's query.
    EXPECT_EQ(lobby.ports.http.Requests().back().method, platform::HttpMethod::post);

    Answer(200, R"({"id":"g-7","name":"Dragon Hunt","players":[{"id":"p-1","name":"Ann"}]})");
    EXPECT_EQ(FieldText(), "");
    EXPECT_FALSE(FormShown());
    ASSERT_NE(lobby.play->currentGame, nullptr);
    EXPECT_EQ(lobby.play->currentGame->id, "g-7");
    EXPECT_TRUE(lobby.WasLogged("connecting to game: Dragon Hunt"));
    lobby.Frames();
    // One web socket was asked for, which shows that the answered game is really being connected
    // to and not just stored.
    EXPECT_EQ(lobby.ports.webSockets.Count(), 1U);
    // The service lists the game at once, so the list behind shows it.
    EXPECT_EQ(TextAt(std::string(list) + "GamesList/Row1/NameText"), "Dragon Hunt");
    // Rows count from 0: g-1 from Open keeps Row0 and the new game is added after it.
    EXPECT_TRUE(Shown(std::string(list) + "GamesList/Row1/Footer/PlayButton"));
}

TEST_P(CreateJoinTest, AnErrorIsPromptedAsTheServerSentItAndTheFormStays) {
    Open();
    EXPECT_TRUE(canvas.TypeText(Path(GetParam().field), GetParam().typed));
    EXPECT_TRUE(canvas.Click(Path("Submit")));
    lobby.Frames();
    Answer(400, "Not allowed.");
    EXPECT_FALSE(LoadingView::Showing());
    EXPECT_EQ(lobby.dialog->Message(), "Not allowed.");
    EXPECT_TRUE(FormShown());
    EXPECT_EQ(FieldText(), GetParam().shown);
    EXPECT_EQ(lobby.play->currentGame, nullptr);
    // Still just g-1 from Open, so a refused request adds nothing to the list.
    EXPECT_EQ(lobby.games->games.size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CreateJoinTest,
    ::testing::Values(Form{"CreateGameView", "Actions/NewGameButton", "NameField", "Dragon Hunt",
                           "Dragon Hunt", "Name is required.",
                           "https://h/prod/games/?name=Dragon%20Hunt&player_id=p-1&token=tok-1",
                           ui::ContentType::standard},
                      Form{"JoinGameView", "Actions/JoinGameButton", "CodeField", "ab12cd", "AB12CD",
                           "Code is required.",
                           "https://h/prod/games/join?invite_code=AB12CD&player_id=p-1&token=tok-1",
                           ui::ContentType::code}),
    [](const ::testing::TestParamInfo<Form>& param) { return param.param.name; });

TEST(JoinGameView, EachEditTurnsTheCodeUpperCaseWithoutAnotherEditEvent) {
    testing::TestEnvironment env;
    auto& join = env.scene.Create<JoinGameView>();
    ui::MonospaceTextMetrics metrics;
    ui::Canvas canvas{metrics};
    join.AttachView(canvas);
    join.SetActive(true);
    canvas.Update();
    int edits = 0;
    // Counts the edits a listener sees, to catch the upper-case rewrite announcing itself as one
    // more edit.
    join.codeField->onTextEdited.Add([&](const std::string&) { ++edits; });

    struct Step {
        std::string typed;
        std::string shown;
    };
    // Each step types onto the text left by the one before: "ab" gives "AB", then "12" gives
    // "AB12". In the last step z becomes Z while é, the hyphen and the underscore stay as typed,
    // so just ASCII letters change.
    const std::vector<Step> steps = {{"ab", "AB"}, {"12", "AB12"}, {"cD", "AB12CD"}, {"-é_z", "AB12CD-é_Z"}};
    for (const Step& step : steps) {
        EXPECT_TRUE(canvas.TypeText("Canvas/JoinGameView/Column/CodeField", step.typed));
        EXPECT_EQ(join.codeField->Text(), step.shown);
    }
    // One for each step, even for those whose letters were rewritten.
    EXPECT_EQ(edits, 4);
}

} // namespace
} // namespace talemoot
