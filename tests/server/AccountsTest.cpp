#include "TestServer.h"

#include <QtCore/QRegularExpression>
#include <gtest/gtest.h>

namespace talemoot::server::testing {
namespace {

const QRegularExpression idForm(QStringLiteral("^[A-Za-z0-9_-]+$"));

Query Credentials(const QString& email, const QString& password) {
    return {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}};
}

// The last code the server logged for the address.
QString LoggedCode(TestServer& server, const QString& kind, const QString& email) {
    const QRegularExpression line(kind + QStringLiteral(" code for ") + QRegularExpression::escape(email) +
                                  QStringLiteral(": (\\d{6})"));
    QString code;
    for (auto matches = line.globalMatch(server.Log()); matches.hasNext();) {
        code = matches.next().captured(1);
    }
    return code;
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
    const QString code = LoggedCode(server, QStringLiteral("verification"), email);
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
    const QRegularExpression line(QStringLiteral("password reset code for eve@example.com: (\\d{6})"));
    const QString code = line.match(server.Log()).captured(1);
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

} // namespace
} // namespace talemoot::server::testing
