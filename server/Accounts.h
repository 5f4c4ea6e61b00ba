#pragma once

#include "Attempts.h"
#include "Database.h"
#include "PasswordPool.h"
#include "Refusal.h"
#include "Secrets.h"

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
        // Wrong sign-ins and codes and reset requests are counted over this long; a lockout
        // lasts as long.
        qint64 lockoutMs = 15 * 60 * 1000;
    };

    Accounts(Database& database, Options options);

    // Each answers the sign-in reply: the player's JSON with a "token", or without one while
    // the account waits for its verification. Those that hash a password answer later, from
    // the event loop. `address` is the caller's, as the limits count it.
    void SignUp(const QString& email, const QString& password, Reply<QByteArray> reply);
    void SignIn(const QString& email, const QString& password, const QString& address,
                Reply<QByteArray> reply);
    Result<QByteArray> Verify(const QString& email, const QString& code);
    Result<Done> RequestPasswordReset(const QString& email, const QString& address);
    void ResetPassword(const QString& email, const QString& password, const QString& code,
                       Reply<QByteArray> reply);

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
    Secrets::PasswordHash StoredPassword(const QString& playerId);
    Result<QByteArray> AddAccount(const QString& email, const Secrets::PasswordHash& stored);
    Result<QByteArray> SignedIn(const Account& account, const QString& email);
    Result<QByteArray> SetPassword(Account account, const Secrets::PasswordHash& stored);
    // A new code for the account, shown in the server's log since no mail goes out.
    void SendCode(const Account& account, const QString& email, const QString& purpose);
    // The account has a live code for the purpose that was sent within the last minute.
    bool CodeJustSent(const QString& playerId, const QString& purpose);
    // None when the code is the account's live one, which is used up; else `wrong`, or a
    // lockout after too many wrong codes. A wrong guess counts against the code and the
    // account.
    std::optional<Refusal> UseCode(const QString& playerId, const QString& purpose, const QString& code,
                                   const Refusal& wrong);
    QByteArray SignInReply(const Account& account, bool withToken);

    Database& database;
    Options options;
    PasswordPool passwords;
    // By lower-cased e-mail address, whether or not it has an account.
    Attempts wrongSignInsByEmail;
    Attempts wrongSignInsByAddress;
    // By player id, whichever code was guessed.
    Attempts wrongCodes;
    Attempts resetRequestsByAddress;
};

} // namespace talemoot::server
