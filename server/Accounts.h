#pragma once

#include "Database.h"
#include "Refusal.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <optional>

namespace talemoot::server {

// Sign-up, sign-in, e-mail verification and password reset, the sign-in tokens that prove
// a player on every later call, and the player's push tokens.
class Accounts {
public:
    struct Options {
        // Sign-up and sign-in give no token until the e-mail is verified.
        bool requireVerification = false;
    };

    Accounts(Database& database, Options options);

    // Each answers the sign-in reply: the player's JSON with a "token", or without one while
    // the account waits for its verification.
    Result<QByteArray> SignUp(const QString& email, const QString& password);
    Result<QByteArray> SignIn(const QString& email, const QString& password);
    Result<QByteArray> Verify(const QString& email, const QString& code);
    Result<Done> RequestPasswordReset(const QString& email);
    Result<QByteArray> ResetPassword(const QString& email, const QString& password, const QString& code);

    // The player the token was handed to, when it was.
    bool Authenticate(const QString& playerId, const QString& token);
    // The player's display name; empty for an unknown id.
    QString Name(const QString& playerId);

    Result<Done> AddPushToken(const QString& playerId, const QString& pushToken);
    Result<Done> RemovePushToken(const QString& playerId, const QString& pushToken);

private:
    struct Account {
        QString id;
        QString name;
        bool verified = false;
    };

    std::optional<Account> Find(const QString& email);
    // A new code for the account, shown in the server's log since no mail goes out.
    void SendCode(const Account& account, const QString& email, const QString& purpose);
    // False when there is no such live code; a wrong guess counts against the code.
    bool UseCode(const QString& playerId, const QString& purpose, const QString& code);
    QByteArray Reply(const Account& account, bool withToken);

    Database& database;
    Options options;
};

} // namespace talemoot::server
