#include "ChannelClient.h"
#include "Play.h"
#include "RawClient.h"
#include "TestServer.h"
#include "Wait.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRegularExpression>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace talemoot::server::testing {
namespace {

const QRegularExpression idForm(QStringLiteral("^[A-Za-z0-9_-]+$"));

Query Credentials(const QString& email, const QString& password) {
    return {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}};
}

// Every code of the kind the server has logged for the address, oldest first.
QStringList LoggedCodes(TestServer& server, const QString& kind, const QString& email) {
    const QRegularExpression line(kind + QStringLiteral(" code for ") + QRegularExpression::escape(email) +
                                  QStringLiteral(": (\\d{6})"));
    QStringList codes;
    for (auto matches = line.globalMatch(server.Log()); matches.hasNext();) {
        codes.append(matches.next().captured(1));
    }
    return codes;
}

// The nth code (from 1) of the kind logged for the address, once the log has it: the log comes
// by another way than the replies, and may come later. Empty when it does not come in time.
QString LoggedCode(TestServer& server, const QString& kind, const QString& email, int nth,
                   int timeoutMs = 5000) {
    QStringList codes;
    WaitUntil([&] { return (codes = LoggedCodes(server, kind, email)).size() >= nth; }, timeoutMs);
    return codes.size() >= nth ? codes[nth - 1] : QString();
}

// Six digits that are none of the codes.
QString WrongCode(const QStringList& codes) {
    for (int digit = 0;; ++digit) {
        const QString guess(6, QChar(u'0' + digit));
        if (!codes.contains(guess)) {
            return guess;
        }
    }
}

TEST(AccountsTest, SignUpAndSignInHandOutTokensThatOpenThePlayersCalls) {
    TestServer server;
    // "+", "&" and "=" in the query reach the server intact; "," ";" ":" stand only in a
    // quoted local part.
    const QString email = QStringLiteral("\"a,n;n:e+x\"@example.com");
    const QString password = QStringLiteral("p&ss=word");
    const Account account = server.SignUp(email, password);
    EXPECT_TRUE(idForm.match(account.id).hasMatch()) << account.id.toStdString();
    EXPECT_TRUE(idForm.match(account.token).hasMatch()) << account.token.toStdString();
    EXPECT_GE(account.token.size(), 40);
    EXPECT_EQ(account.name, QStringLiteral("\"anne+x\""));

    const Reply signIn = server.Call("POST", QStringLiteral("auth/signin"), Credentials(email, password));
    ASSERT_EQ(signIn.status, 200) << signIn.body.toStdString();
    const Account again = TestServer::ReadAccount(signIn.body);
    EXPECT_EQ(again.id, account.id);
    EXPECT_NE(again.token, account.token);
    // Either token opens the player's calls; the case of the address does not matter.
    EXPECT_EQ(server.Call(account, "GET", QStringLiteral("games/mine")).status, 200);
    EXPECT_EQ(server.Call(again, "GET", QStringLiteral("games/mine")).status, 200);
    EXPECT_EQ(server
                  .Call("POST", QStringLiteral("auth/signin"),
                        Credentials(QStringLiteral("\"A,N;N:E+X\"@EXAMPLE.COM"), password))
                  .status,
              200);
}

TEST(AccountsTest, RefusalsAreNon200WithAText) {
    TestServer server;
    const Account account = server.SignUp(QStringLiteral("ann@example.com"));
    const Account forged{account.id, account.name,
                         account.token.left(account.token.size() - 1) +
                             (account.token.endsWith(QLatin1Char('A')) ? u'B' : u'A')};
    const Account otherPlayer{QStringLiteral("someoneElse"), {}, account.token};
    ExpectRefusals({
        {"wrong password",
         server.Call("POST", QStringLiteral("auth/signin"),
                     Credentials(QStringLiteral("ann@example.com"), QStringLiteral("wrong-password"))),
         401},
        {"unknown account",
         server.Call("POST", QStringLiteral("auth/signin"),
                     Credentials(QStringLiteral("bob@example.com"), QStringLiteral("secret1"))),
         401},
        {"taken address",
         server.Call("POST", QStringLiteral("auth/signup"),
                     Credentials(QStringLiteral("Ann@example.com"), QStringLiteral("secret1"))),
         409},
        {"not an address",
         server.Call("POST", QStringLiteral("auth/signup"),
                     Credentials(QStringLiteral("ann"), QStringLiteral("secret1"))),
         400},
        {"short password",
         server.Call("POST", QStringLiteral("auth/signup"),
                     Credentials(QStringLiteral("cy@example.com"), QStringLiteral("12345"))),
         400},
        {"no sign-in", server.Call("GET", QStringLiteral("games/mine")), 401},
        {"wrong token", server.Call(forged, "GET", QStringLiteral("games/mine")), 401},
        {"token of another player", server.Call(otherPlayer, "GET", QStringLiteral("games/mine")), 401},
        {"wrong method", server.Call(account, "PUT", QStringLiteral("games/mine")), 405},
        {"unknown path", server.Call("GET", QStringLiteral("nothing")), 404},
    });
}

TEST(AccountsTest, VerificationCodeIsNeededOnceWhenRequired) {
    TestServer server({QStringLiteral("--require-verification")});
    const QString email = QStringLiteral("dee@example.com");
    const Reply signUp =
        server.Call("POST", QStringLiteral("auth/signup"), Credentials(email, QStringLiteral("secret1")));
    ASSERT_EQ(signUp.status, 200) << signUp.body.toStdString();
    const Account waiting = TestServer::ReadAccount(signUp.body);
    EXPECT_FALSE(waiting.id.isEmpty());
    EXPECT_TRUE(waiting.token.isEmpty());

    // Signing in before verifying gives no token either, and a new code.
    const Reply early =
        server.Call("POST", QStringLiteral("auth/signin"), Credentials(email, QStringLiteral("secret1")));
    ASSERT_EQ(early.status, 200);
    EXPECT_TRUE(TestServer::ReadAccount(early.body).token.isEmpty());
    const QString code = LoggedCode(server, QStringLiteral("verification"), email, 2);
    ASSERT_EQ(code.size(), 6) << server.Log().toStdString();

    const auto verify = [&](const QString& given) {
        return server.Call("POST", QStringLiteral("auth/verify"),
                           {{QStringLiteral("email"), email}, {QStringLiteral("verification_token"), given}});
    };
    EXPECT_NE(
        verify(code == QStringLiteral("000000") ? QStringLiteral("111111") : QStringLiteral("000000")).status,
        200);
    const Reply verified = verify(code);
    ASSERT_EQ(verified.status, 200) << verified.body.toStdString();
    const Account account = TestServer::ReadAccount(verified.body);
    EXPECT_EQ(account.id, waiting.id);
    EXPECT_EQ(server.Call(account, "GET", QStringLiteral("games/mine")).status, 200);
    EXPECT_NE(verify(code).status, 200) << "a code works once";
    EXPECT_FALSE(server.Log().contains(account.token)) << "tokens never reach the log";
}

TEST(AccountsTest, PasswordResetReplacesThePasswordAndEndsEarlierSignIns) {
    TestServer server;
    const QString email = QStringLiteral("eve@example.com");
    const Account before = server.SignUp(email);
    ASSERT_EQ(server.Call("POST", QStringLiteral("auth/resetpassrequest"), {{QStringLiteral("email"), email}})
                  .status,
              200);
    // The same answer for an address without an account.
    EXPECT_EQ(server
                  .Call("POST", QStringLiteral("auth/resetpassrequest"),
                        {{QStringLiteral("email"), QStringLiteral("nobody@example.com")}})
                  .status,
              200);
    const QString code = LoggedCode(server, QStringLiteral("password reset"), email, 1);
    ASSERT_EQ(code.size(), 6) << server.Log().toStdString();

    const auto reset = [&](const QString& given) {
        return server.Call("POST", QStringLiteral("auth/resetpass"),
                           {{QStringLiteral("email"), email},
                            {QStringLiteral("password"), QStringLiteral("new-secret")},
                            {QStringLiteral("reset_password_token"), given}});
    };
    const Reply done = reset(code);
    ASSERT_EQ(done.status, 200) << done.body.toStdString();
    const Account after = TestServer::ReadAccount(done.body);
    EXPECT_EQ(after.id, before.id);
    EXPECT_EQ(server.Call(after, "GET", QStringLiteral("games/mine")).status, 200);
    EXPECT_EQ(server.Call(before, "GET", QStringLiteral("games/mine")).status, 401);
    EXPECT_NE(reset(code).status, 200) << "a code works once";
    EXPECT_EQ(
        server.Call("POST", QStringLiteral("auth/signin"), Credentials(email, QStringLiteral("secret1")))
            .status,
        401);
    EXPECT_EQ(
        server.Call("POST", QStringLiteral("auth/signin"), Credentials(email, QStringLiteral("new-secret")))
            .status,
        200);
}

TEST(AccountsTest, AResetAskedForAgainWithinAMinuteKeepsItsCodeAndAddressesAskAFewTimes) {
    TestServer server;
    const QString email = QStringLiteral("eve@example.com");
    server.SignUp(email);
    const Query asking{{QStringLiteral("email"), email}};
    ASSERT_EQ(server.Call("POST", QStringLiteral("auth/resetpassrequest"), asking).status, 200);
    ASSERT_EQ(server.Call("POST", QStringLiteral("auth/resetpassrequest"), asking).status, 200);
    const QString code = LoggedCode(server, QStringLiteral("password reset"), email, 1);
    ASSERT_FALSE(code.isEmpty()) << server.Log().toStdString();
    EXPECT_TRUE(LoggedCode(server, QStringLiteral("password reset"), email, 2, 300).isEmpty());
    EXPECT_EQ(server
                  .Call("POST", QStringLiteral("auth/resetpass"),
                        {{QStringLiteral("email"), email},
                         {QStringLiteral("password"), QStringLiteral("new-secret")},
                         {QStringLiteral("reset_password_token"), code}})
                  .status,
              200);

    // Ten from one address, for accounts or not; the eleventh waits, other addresses do not.
    RawClient other;
    ASSERT_TRUE(other.Connect(server));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(other
                      .Request("POST", QStringLiteral("auth/resetpassrequest"),
                               {{QStringLiteral("email"), QStringLiteral("nobody%1@example.com").arg(i)}})
                      .status,
                  200)
            << i;
    }
    const RawReply refused = other.Request("POST", QStringLiteral("auth/resetpassrequest"), asking);
    EXPECT_EQ(refused.status, 429);
    EXPECT_TRUE(refused.body.startsWith("Too many password reset requests")) << refused.body.toStdString();
    EXPECT_EQ(server.Call("POST", QStringLiteral("auth/resetpassrequest"), asking).status, 200);
}

TEST(AccountsTest, FiveWrongCodesLockTheAccountOutForAWhileWhicheverCodesTheyWereFor) {
    TestServer server(
        {QStringLiteral("--require-verification"), QStringLiteral("--lockout"), QStringLiteral("3000")});
    const QString email = QStringLiteral("dee@example.com");
    const Query credentials = Credentials(email, QStringLiteral("secret1"));
    ASSERT_EQ(server.Call("POST", QStringLiteral("auth/signup"), credentials).status, 200);
    const auto verify = [&](const QString& code) {
        return server.Call("POST", QStringLiteral("auth/verify"),
                           {{QStringLiteral("email"), email}, {QStringLiteral("verification_token"), code}});
    };
    const QString first = LoggedCode(server, QStringLiteral("verification"), email, 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(verify(WrongCode({first})).status, 400) << i;
    }
    // A new code starts its own count of tries, not the account's.
    ASSERT_EQ(server.Call("POST", QStringLiteral("auth/signin"), credentials).status, 200);
    const QString second = LoggedCode(server, QStringLiteral("verification"), email, 2);
    ASSERT_NE(second, first);
    EXPECT_EQ(verify(WrongCode({second})).status, 400);
    const Reply locked = verify(second);
    EXPECT_EQ(locked.status, 429);
    EXPECT_TRUE(locked.body.startsWith("Too many wrong codes for this account")) << locked.body.toStdString();

    WaitUntil([] { return false; }, 3100);
    const Reply verified = verify(second);
    ASSERT_EQ(verified.status, 200) << verified.body.toStdString();

    // The same for reset codes: the sixth try is refused, the right code too.
    const Query asking{{QStringLiteral("email"), email}};
    ASSERT_EQ(server.Call("POST", QStringLiteral("auth/resetpassrequest"), asking).status, 200);
    const QString reset = LoggedCode(server, QStringLiteral("password reset"), email, 1);
    const auto resetWith = [&](const QString& code) {
        return server.Call("POST", QStringLiteral("auth/resetpass"),
                           {{QStringLiteral("email"), email},
                            {QStringLiteral("password"), QStringLiteral("new-secret")},
                            {QStringLiteral("reset_password_token"), code}});
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(resetWith(WrongCode({reset})).status, 400) << i;
    }
    EXPECT_EQ(resetWith(reset).status, 429);
    // Once the lockout is over, the spent code is replaced even within the minute.
    WaitUntil([] { return false; }, 3100);
    ASSERT_EQ(server.Call("POST", QStringLiteral("auth/resetpassrequest"), asking).status, 200);
    const QString fresh = LoggedCode(server, QStringLiteral("password reset"), email, 2);
    ASSERT_NE(fresh, reset);
    EXPECT_EQ(resetWith(fresh).status, 200);
}

// At once from many connections, so that they fall within the lockout time however busy the
// machine is; each is answered 401.
void WrongSignInsAtOnce(TestServer& server, const QString& from, const std::function<QString(int)>& email,
                        int count) {
    std::vector<std::unique_ptr<RawClient>> guessers;
    for (int i = 0; i < count; ++i) {
        guessers.push_back(std::make_unique<RawClient>(from));
        ASSERT_TRUE(guessers.back()->Connect(server));
        guessers.back()->Ask("POST", QStringLiteral("auth/signin"),
                             Credentials(email(i), QStringLiteral("wrong")));
    }
    for (const auto& guesser : guessers) {
        EXPECT_EQ(guesser->WaitReply(20000).status, 401);
    }
}

TEST(AccountsTest, WrongSignInsLockTheAccountAndTheAddressOut) {
    TestServer server;
    const QString ann = QStringLiteral("ann@example.com");
    const QString bob = QStringLiteral("bob@example.com");
    server.SignUp(ann);
    server.SignUp(bob);
    const auto signIn = [&](const QString& email) {
        return server.Call("POST", QStringLiteral("auth/signin"),
                           Credentials(email, QStringLiteral("secret1")));
    };
    WrongSignInsAtOnce(
        server, QStringLiteral("127.0.0.1"), [&](int) { return ann; }, 10);
    const Reply locked = signIn(ann);
    EXPECT_EQ(locked.status, 429);
    EXPECT_TRUE(locked.body.startsWith("Too many wrong sign-ins for this account"))
        << locked.body.toStdString();
    EXPECT_EQ(signIn(bob).status, 200);

    // Thirty wrong ones from one address, for any accounts, lock the address out.
    WrongSignInsAtOnce(
        server, QStringLiteral("127.0.0.2"),
        [](int i) { return QStringLiteral("nobody%1@example.com").arg(i); }, 30);
    RawClient other;
    ASSERT_TRUE(other.Connect(server));
    const RawReply fromThere =
        other.Request("POST", QStringLiteral("auth/signin"), Credentials(bob, QStringLiteral("secret1")));
    EXPECT_EQ(fromThere.status, 429);
    EXPECT_TRUE(fromThere.body.startsWith("Too many wrong sign-ins from this address"))
        << fromThere.body.toStdString();
    EXPECT_EQ(signIn(bob).status, 200);
}

TEST(AccountsTest, PasswordChecksLeaveTheGamesRunning) {
    TestServer server;
    const Account gm = server.SignUp(QStringLiteral("gm@example.com"));
    server.SignUp(QStringLiteral("other@example.com"));
    const Game game = CreateGame(server, gm);
    ChannelClient channel;
    ASSERT_TRUE(channel.Open(server, QString::fromStdString(game.id), gm));

    // The bar: one sign-in alone, timed in this run, so that a loaded machine slows both sides.
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(server
                  .Call("POST", QStringLiteral("auth/signin"),
                        Credentials(QStringLiteral("other@example.com"), QStringLiteral("secret1")))
                  .status,
              200);
    const qint64 oneSignIn = clock.elapsed();

    // Two dozen checks in a row, over two seconds of hashing; the game is pinged until every
    // one is answered, and no pong may wait as long as one check does.
    std::vector<std::unique_ptr<RawClient>> guessers;
    for (int i = 0; i < 24; ++i) {
        guessers.push_back(std::make_unique<RawClient>());
        ASSERT_TRUE(guessers.back()->Connect(server));
        guessers.back()->Ask("POST", QStringLiteral("auth/signin"),
                             Credentials(QStringLiteral("gm@example.com"), QStringLiteral("guess%1").arg(i)));
    }
    const auto answered = [&] {
        return std::ranges::all_of(guessers,
                                   [](const auto& guesser) { return guesser->WaitReply(0).status != -1; });
    };
    int pings = 0;
    qint64 slowest = 0;
    clock.restart();
    while (!answered() && clock.elapsed() < 20000) {
        QElapsedTimer ping;
        ping.start();
        channel.Send(QStringLiteral("ping"));
        ASSERT_EQ(channel.Next(), QStringLiteral("\"pong\""));
        slowest = std::max(slowest, ping.elapsed());
        ++pings;
    }
    EXPECT_LT(slowest, oneSignIn) << pings << " pings while the checks ran";
    EXPECT_GT(pings, 1);
    for (const auto& guesser : guessers) {
        EXPECT_EQ(guesser->WaitReply(20000).status, 401);
    }
}

} // namespace
} // namespace talemoot::server::testing
