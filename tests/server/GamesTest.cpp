/*
 * Drives a test server with requests made as different players and checks how games are created,
 * joined, listed, handed over and deleted, plus push tokens and the version document. The fixture
 * gives its tests a server and three accounts; the version test starts its own server because it
 * needs a launch option. Checks look at the reply and often at a separate listing afterwards, so a
 * change that was answered but not stored, or refused but stored anyway, shows up. Steps within a
 * test build on earlier ones, so reordering them changes the expected status codes.
 */
#include "OnTheDatabase.h"
#include "Play.h"
#include "TestServer.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace talemoot::server::testing {
namespace {

// Builds the query that names a game, plus one optional parameter. With a null key the value is
// ignored and game_id stands alone, as deleting and leaving need.
Query GameQuery(const Game& game, const char* key = nullptr, const QString& value = {}) {
    Query query{{QStringLiteral("game_id"), QString::fromStdString(game.id)}};
    if (key != nullptr) {
        query.append({QString::fromLatin1(key), value});
    }
    return query;
}

// Keeps the order of the players, so comparing the result with a literal list checks the order as
// well as who is in the game.
std::vector<std::string> PlayerIds(const Game& game) {
    std::vector<std::string> ids;
    for (const Player& player : game.players) {
        ids.push_back(player.id);
    }
    return ids;
}

// GoogleTest builds a new fixture object for each test, so accounts and games made in one test are
// not carried to the next through these members.
class GamesTest : public ::testing::Test {
protected:
    // Must stay declared before the accounts: members are initialised in declaration order, and
    // the sign-ups below already call this server.
    TestServer server;
    Account gm = server.SignUp(QStringLiteral("gm@example.com"));
    Account ann = server.SignUp(QStringLiteral("ann@example.com"));
    Account bob = server.SignUp(QStringLiteral("bob@example.com"));
};

TEST_F(GamesTest, CreateAndJoinByInviteCode) {
    const Game created = CreateGame(server, gm);
    // The pattern allows no quotes, blanks or URL delimiters, which lets the tests put an id into
    // a query or into SQL text without escaping it.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]+$"))
                    .match(QString::fromStdString(created.id))
                    .hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z0-9]{6}$"))
                    .match(QString::fromStdString(created.invite_code))
                    .hasMatch());
    // No name was passed, so this is the default that CreateGame fills in.
    EXPECT_EQ(created.name, "Crypt");
    EXPECT_EQ(created.dm_player_id, gm.id.toStdString());
    EXPECT_GT(created.created_at, 1'600'000'000'000);
    EXPECT_EQ(PlayerIds(created), std::vector<std::string>{gm.id.toStdString()});

    // The creator stays first and the newcomer is appended, which is why ann is expected at index
    // 1 below.
    const Game joined = JoinGame(server, ann, created);
    EXPECT_EQ(joined.id, created.id);
    EXPECT_EQ(PlayerIds(joined), (std::vector<std::string>{gm.id.toStdString(), ann.id.toStdString()}));
    EXPECT_EQ(joined.players[1].name, "ann");

    // Each sees it in their list; the GM has one unread log (ann's arrival), ann none.
    const auto gmView = Listed(server, gm, created.id);
    const auto annView = Listed(server, ann, created.id);
    // Stops the test here if either listing lacks the game, since both optionals are dereferenced
    // next.
    ASSERT_TRUE(gmView && annView);
    EXPECT_EQ(gmView->unread_count, 1);
    EXPECT_EQ(annView->unread_count, 0);
    EXPECT_FALSE(Listed(server, bob, created.id));

    // The code has the right length but holds an O, a letter that new codes leave out, so it
    // cannot match the game created above by chance.
    const Reply unknown = server.Call(bob, "POST", QStringLiteral("games/join"),
                                      {{QStringLiteral("invite_code"), QStringLiteral("NOPE00")}});
    EXPECT_EQ(unknown.status, 404);
    EXPECT_FALSE(unknown.body.isEmpty());
}

TEST_F(GamesTest, InviteCodesHoldNoLetterThatReadsAsADigitAndOlderCodesStillJoin) {
    // Were any of the nine letters left out still made, one would show among 600 characters in
    // all but about one run in 10^75.
    const QRegularExpression madeOf(QStringLiteral("^[ACEFHJKMNPRTUVWXY0-9]{6}$"));
    for (int i = 0; i < 100; ++i) {
        const std::string code = CreateGame(server, gm).invite_code;
        EXPECT_TRUE(madeOf.match(QString::fromStdString(code)).hasMatch()) << code;
    }
    // A code stored before, of such letters, joins as typed in lower case.
    const Game older = CreateGame(server, gm, QStringLiteral("Older"));
    // Writes the code straight into the table because the server no longer generates such letters:
    // O, I, L, B and Z are all outside the pattern above.
    OnTheDatabase(server, QStringLiteral("UPDATE games SET invite_code = 'OIL5BZ' WHERE id = '%1'")
                              .arg(QString::fromStdString(older.id)));
    // The lower-case oil5bz has to find the stored OIL5BZ, so a lookup that refused letters
    // outside the current set would fail here.
    const Reply joined = server.Call(ann, "POST", QStringLiteral("games/join"),
                                     {{QStringLiteral("invite_code"), QStringLiteral("oil5bz")}});
    ASSERT_EQ(joined.status, 200) << joined.body.toStdString();
    EXPECT_EQ(Game::FromJson(joined.body.toStdString()).value().id, older.id);
}

TEST_F(GamesTest, NamesAreKeptVerbatimUpTo128Characters) {
    // The apostrophe would end a quoted SQL literal if the name were spliced into a statement, so
    // getting the same text back shows it was handled as plain data.
    const QString name = QStringLiteral("O'Brien's \"Crypt\"; DROP TABLE games; --");
    const Game game = CreateGame(server, gm, name);
    EXPECT_EQ(game.name, name.toStdString());
    // Reads the name back through a second request, which covers the stored value and not just the
    // reply to the creation.
    const auto listed = Listed(server, gm, game.id);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->name, name.toStdString());

    // Counted in UTF-16 code units: 127 letters and one character outside the BMP is 129.
    const QString longest = QString(128, QLatin1Char('x'));
    EXPECT_EQ(CreateGame(server, gm, longest).name, longest.toStdString());
    // The lengths are 129, 127 + 2 = 129 and 0. The middle one has only 128 visible characters, so
    // a limit that counted code points would wrongly accept it.
    const QStringList tooLong{QString(129, QLatin1Char('x')),
                              QString(127, QLatin1Char('x')) + QStringLiteral("\U0001F409"), QString()};
    for (const QString& refused : tooLong) {
        const Reply reply =
            server.Call(gm, "POST", QStringLiteral("games/"), {{QStringLiteral("name"), refused}});
        EXPECT_EQ(reply.status, 400) << refused.size();
        EXPECT_FALSE(reply.body.isEmpty());
    }
    // Two names were accepted, the quoted one and the one of 128 characters, so a count of 2 shows
    // that the refused requests left no game behind.
    const Reply list = server.Call(gm, "GET", QStringLiteral("games/mine"));
    EXPECT_EQ(QJsonDocument::fromJson(list.body).object().value(QStringLiteral("games")).toArray().size(), 2);
}

TEST_F(GamesTest, BlanksAloneAreNoNameAndBlanksAroundACodeAreIgnored) {
    // The lengths 0, 3 and 4 differ, so the size printed on failure tells which blank name was at
    // fault.
    for (const QString& blank : {QString(), QStringLiteral("   "), QStringLiteral(" \t\n ")}) {
        const Reply reply =
            server.Call(gm, "POST", QStringLiteral("games/"), {{QStringLiteral("name"), blank}});
        EXPECT_EQ(reply.status, 400) << blank.size();
        // The whole text is compared, so rewording the server's message means changing this line
        // too.
        EXPECT_EQ(reply.body, "A game needs a name.") << blank.size();
    }
    // Blanks may be stripped for the emptiness check only; storing the stripped name would turn
    // this into "Crypt" and fail.
    const Game game = CreateGame(server, gm, QStringLiteral(" Crypt "));
    EXPECT_EQ(game.name, " Crypt ") << "a name is kept as typed";

    const QString code = QString::fromStdString(game.invite_code);
    // Covers a blank after the code, blanks before it, and a tab before with lower case and a
    // blank after, so trimming and case folding must work together.
    for (const QString& typed : {code + QLatin1Char(' '), QStringLiteral("  ") + code,
                                 QLatin1Char('\t') + code.toLower() + QStringLiteral(" ")}) {
        // Ann is already a player from the second round on, so this also requires that joining
        // again answers 200 with the same game and not an error.
        const Reply reply =
            server.Call(ann, "POST", QStringLiteral("games/join"), {{QStringLiteral("invite_code"), typed}});
        EXPECT_EQ(reply.status, 200) << typed.toStdString() << reply.body.toStdString();
        EXPECT_EQ(QJsonDocument::fromJson(reply.body).object().value(QStringLiteral("id")).toString(),
                  QString::fromStdString(game.id));
    }
    // For a code such as ACE123 this sends "ACE 123". Bob has not joined, so the request is a
    // first attempt to enter the game.
    const Reply inside =
        server.Call(bob, "POST", QStringLiteral("games/join"),
                    {{QStringLiteral("invite_code"), code.left(3) + QLatin1Char(' ') + code.mid(3)}});
    EXPECT_EQ(inside.status, 404) << "a blank inside a code is not ignored";
}

TEST_F(GamesTest, OnlyTheGmKicksChangesGmOrDeletesAndTheGmCannotLeave) {
    const Game game = CreateGame(server, gm);
    JoinGame(server, ann, game);
    JoinGame(server, bob, game);
    const Account outsider = server.SignUp(QStringLiteral("cy@example.com"));
    // A player who lacks the right gets 403, while someone outside the game, or a target outside
    // it, gives 404. The entries of a braced list are evaluated in order, so all the requests have
    // been sent before ExpectRefusals receives the replies.
    ExpectRefusals({
        {"player kicks",
         server.Call(ann, "POST", QStringLiteral("games/kick"), GameQuery(game, "kick_player_id", bob.id)),
         403},
        {"player changes GM",
         server.Call(ann, "POST", QStringLiteral("games/change_dm"),
                     GameQuery(game, "new_dm_player_id", ann.id)),
         403},
        {"player deletes", server.Call(ann, "DELETE", QStringLiteral("games/"), GameQuery(game)), 403},
        {"GM leaves", server.Call(gm, "POST", QStringLiteral("games/leave"), GameQuery(game)), 403},
        {"outsider leaves", server.Call(outsider, "POST", QStringLiteral("games/leave"), GameQuery(game)),
         404},
        {"outsider kicks",
         server.Call(outsider, "POST", QStringLiteral("games/kick"),
                     GameQuery(game, "kick_player_id", bob.id)),
         404},
        {"outsider deletes", server.Call(outsider, "DELETE", QStringLiteral("games/"), GameQuery(game)), 404},
        {"kick a non-member",
         server.Call(gm, "POST", QStringLiteral("games/kick"),
                     GameQuery(game, "kick_player_id", outsider.id)),
         404},
        {"GM to a non-member",
         server.Call(gm, "POST", QStringLiteral("games/change_dm"),
                     GameQuery(game, "new_dm_player_id", outsider.id)),
         404},
    });
    // Three players and the same GM show that none of the refused requests took effect. The steps
    // below rely on this starting state.
    const auto unchanged = Listed(server, gm, game.id);
    ASSERT_TRUE(unchanged);
    EXPECT_EQ(unchanged->players.size(), 3u);
    EXPECT_EQ(unchanged->dm_player_id, gm.id.toStdString());

    const Reply kicked =
        server.Call(gm, "POST", QStringLiteral("games/kick"), GameQuery(game, "kick_player_id", bob.id));
    ASSERT_EQ(kicked.status, 200) << kicked.body.toStdString();
    EXPECT_EQ(PlayerIds(Game::FromJson(kicked.body.toStdString()).value()),
              (std::vector<std::string>{gm.id.toStdString(), ann.id.toStdString()}));
    EXPECT_FALSE(Listed(server, bob, game.id));

    // Ann has to be a player still, since handing the game to a non-member was refused with 404
    // above.
    const Reply changed = server.Call(gm, "POST", QStringLiteral("games/change_dm"),
                                      GameQuery(game, "new_dm_player_id", ann.id));
    ASSERT_EQ(changed.status, 200) << changed.body.toStdString();
    EXPECT_EQ(Game::FromJson(changed.body.toStdString()).value().dm_player_id, ann.id.toStdString());
    // The former GM is an ordinary player now: may leave, may not delete.
    EXPECT_EQ(server.Call(gm, "DELETE", QStringLiteral("games/"), GameQuery(game)).status, 403);
    // The same request from the same account gave 403 earlier; only the change of GM makes it
    // succeed.
    EXPECT_EQ(server.Call(gm, "POST", QStringLiteral("games/leave"), GameQuery(game)).status, 200);
    EXPECT_FALSE(Listed(server, gm, game.id));

    EXPECT_EQ(server.Call(ann, "DELETE", QStringLiteral("games/"), GameQuery(game)).status, 200);
    EXPECT_FALSE(Listed(server, ann, game.id));
    // The first deletion removed the game, so repeating it finds nothing and answers 404, even for
    // its last GM.
    EXPECT_EQ(server.Call(ann, "DELETE", QStringLiteral("games/"), GameQuery(game)).status, 404);
}

TEST_F(GamesTest, PushTokensAndTheVersionDocument) {
    // The colon and slash have meaning in URLs, so the token also exercises a value that is not
    // plain letters and digits.
    const Query push{{QStringLiteral("push_token"), QStringLiteral("device:token/1")}};
    EXPECT_EQ(server.Call(gm, "POST", QStringLiteral("push_token/"), push).status, 200);
    // Registering the same token twice has to succeed both times.
    EXPECT_EQ(server.Call(gm, "POST", QStringLiteral("push_token/"), push).status, 200);
    EXPECT_EQ(server.Call(gm, "DELETE", QStringLiteral("push_token/"), push).status, 200);
    // This overload takes no account, so the request is anonymous and gets 401 although its
    // parameter is valid. The next line is the reverse: a known account with the parameter left
    // out gives 400.
    EXPECT_EQ(server.Call("POST", QStringLiteral("push_token/"), push).status, 401);
    EXPECT_EQ(server.Call(gm, "POST", QStringLiteral("push_token/")).status, 400);

    const Reply version = server.Call("GET", QStringLiteral("version"));
    ASSERT_EQ(version.status, 200);
    const QJsonObject document = QJsonDocument::fromJson(version.body).object();
    // Adding a field to the document or removing one means changing this number.
    EXPECT_EQ(document.size(), 13);
    for (const QString& key : document.keys()) {
        // The fallback text is returned for a value that is not a string, so a null or a number
        // fails here and only an empty string passes.
        EXPECT_EQ(document.value(key).toString(QStringLiteral("not a text")), QString()) << key.toStdString();
    }
}

TEST_F(GamesTest, APlayerIsInAtMost1000Games) {
    // Together with the game created after the loop this makes exactly 1,000, the last count
    // allowed. A failure stops the test at once and prints the index.
    for (int i = 0; i < 999; ++i) {
        ASSERT_EQ(server
                      .Call(gm, "POST", QStringLiteral("games/"),
                            {{QStringLiteral("name"), QStringLiteral("Crypt")}})
                      .status,
                  200)
            << i;
    }
    const Game last = CreateGame(server, gm);
    // Made by ann, so it does not count towards gm's games until gm joins it.
    const Game annsGame = CreateGame(server, ann);
    const Reply create = server.Call(gm, "POST", QStringLiteral("games/"),
                                     {{QStringLiteral("name"), QStringLiteral("One more")}});
    EXPECT_EQ(create.status, 403);
    EXPECT_TRUE(create.body.contains("1,000")) << create.body.toStdString();
    // Joining is held to the same limit as creating, so a valid code is refused as well.
    const Reply join =
        server.Call(gm, "POST", QStringLiteral("games/join"),
                    {{QStringLiteral("invite_code"), QString::fromStdString(annsGame.invite_code)}});
    EXPECT_EQ(join.status, 403);
    // Looks through ann's listing, because gm is not in this game and could not see it in their
    // own.
    EXPECT_FALSE(Listed(server, ann, annsGame.id).value().GetPlayer(gm.id.toStdString()));

    // Others are not held back, and one game fewer makes room for one more.
    JoinGame(server, ann, last);
    // Takes gm from 1,000 to 999, so the join that was refused above now succeeds and brings the
    // count back to 1,000.
    ASSERT_EQ(server.Call(gm, "DELETE", QStringLiteral("games/"), GameQuery(last)).status, 200);
    EXPECT_EQ(JoinGame(server, gm, annsGame).id, annsGame.id);
}

TEST(VersionTest, TheDocumentComesFromTheSettingFile) {
    // Declared before the server, so it is destroyed after it and the settings file exists for as
    // long as the server does.
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("version.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"other_version":"1.4.2","other_url":"https://example.com/get"})");
    // Closing flushes the buffered text to disk; without it the server could find an empty or
    // partial file.
    file.close();
    TestServer server({QStringLiteral("--version-file"), file.fileName()});
    const QJsonObject document =
        QJsonDocument::fromJson(server.Call("GET", QStringLiteral("version")).body).object();
    EXPECT_EQ(document.value(QStringLiteral("other_version")).toString(), QStringLiteral("1.4.2"));
    EXPECT_EQ(document.value(QStringLiteral("other_url")).toString(),
              QStringLiteral("https://example.com/get"));
    // The file does not set this key, yet the reply must carry it as empty text. Were it absent,
    // the fallback "missing" would come back and the check would fail.
    EXPECT_EQ(document.value(QStringLiteral("ios_version")).toString(QStringLiteral("missing")), QString());
}

} // namespace
} // namespace talemoot::server::testing
