#include "Accounts.h"

#include "Clock.h"
#include "Secrets.h"
#include "sync/JsonFields.h"
#include "sync/Player.h"
#include "util/EmailAddress.h"

#include <QtCore/QRegularExpression>
#include <iostream>

namespace talemoot::server {
namespace {

constexpr qsizetype maxEmailLength = 254;
constexpr qsizetype minPasswordLength = 6;
constexpr qsizetype maxPasswordLength = 1024;
constexpr qsizetype maxPushTokenLength = 4096;
constexpr qint64 codeLifetimeMs = 15 * 60 * 1000;
constexpr int codeTries = 5;

const QString verifyPurpose = QStringLiteral("verify");
const QString resetPurpose = QStringLiteral("reset");

Refusal WrongSignIn() {
    return {Status::Unauthorized, QStringLiteral("Wrong e-mail address or password.")};
}

std::optional<Refusal> CheckEmail(const QString& email) {
    if (email.isEmpty()) {
        return Refusal{Status::BadRequest, QStringLiteral("An e-mail address is required.")};
    }
    if (email.size() > maxEmailLength || !EmailAddress::Valid(email.toStdString())) {
        return Refusal{Status::BadRequest, QStringLiteral("That e-mail address is not valid.")};
    }
    return std::nullopt;
}

std::optional<Refusal> CheckPassword(const QString& password) {
    if (password.size() < minPasswordLength) {
        return Refusal{Status::BadRequest, QStringLiteral("Password must be at least six characters.")};
    }
    if (password.size() > maxPasswordLength) {
        return Refusal{Status::BadRequest, QStringLiteral("That password is too long.")};
    }
    return std::nullopt;
}

// Addresses are one account however their letters are cased.
QString Key(const QString& email) {
    return email.toLower();
}

// The part before the "@", without the characters that separate values in change records.
QString NameFrom(const QString& email) {
    static const QRegularExpression separators(QStringLiteral("[,;:]"));
    return email.left(email.lastIndexOf(QLatin1Char('@'))).remove(separators);
}

} // namespace

Accounts::Accounts(Database& db, Options settings)
    : database(db)
    , options(settings) {}

Result<QByteArray> Accounts::SignUp(const QString& email, const QString& password) {
    if (auto refusal = CheckEmail(email)) {
        return *refusal;
    }
    if (auto refusal = CheckPassword(password)) {
        return *refusal;
    }
    if (Find(email)) {
        return Refusal{Status::Conflict,
                       QStringLiteral("An account with that e-mail address already exists.")};
    }
    const Secrets::PasswordHash stored = Secrets::HashPassword(password);
    Account account{Secrets::RandomId(16), NameFrom(email), !options.requireVerification};
    database.Run(QStringLiteral("INSERT INTO players (id, email, name, password_hash, password_salt,"
                                " password_rounds, verified, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {account.id, Key(email), account.name, stored.hash, stored.salt, stored.rounds,
                  account.verified ? 1 : 0, Clock::NowMs()});
    if (!account.verified) {
        SendCode(account, email, verifyPurpose);
    }
    return Reply(account, account.verified);
}

Result<QByteArray> Accounts::SignIn(const QString& email, const QString& password) {
    const auto account = Find(email);
    if (!account) {
        Secrets::SpendPasswordCheck(password);
        return WrongSignIn();
    }
    QSqlQuery row = database.Run(
        QStringLiteral("SELECT password_hash, password_salt, password_rounds FROM players WHERE id = ?"),
        {account->id});
    row.next();
    const Secrets::PasswordHash stored{row.value(0).toByteArray(), row.value(1).toByteArray(),
                                       row.value(2).toInt()};
    if (!Secrets::PasswordMatches(password, stored)) {
        return WrongSignIn();
    }
    const bool mayPlay = account->verified || !options.requireVerification;
    if (!mayPlay) {
        SendCode(*account, email, verifyPurpose);
    }
    return Reply(*account, mayPlay);
}

Result<QByteArray> Accounts::Verify(const QString& email, const QString& code) {
    auto account = Find(email);
    if (!account || !UseCode(account->id, verifyPurpose, code)) {
        return Refusal{Status::BadRequest,
                       QStringLiteral("That verification code is not valid or has expired.")};
    }
    database.Run(QStringLiteral("UPDATE players SET verified = 1 WHERE id = ?"), {account->id});
    account->verified = true;
    return Reply(*account, true);
}

Result<Done> Accounts::RequestPasswordReset(const QString& email) {
    if (auto refusal = CheckEmail(email)) {
        return *refusal;
    }
    // The same answer whether or not the account exists.
    if (const auto account = Find(email)) {
        SendCode(*account, email, resetPurpose);
    }
    return Done{};
}

Result<QByteArray> Accounts::ResetPassword(const QString& email, const QString& password,
                                           const QString& code) {
    if (auto refusal = CheckPassword(password)) {
        return *refusal;
    }
    auto account = Find(email);
    if (!account || !UseCode(account->id, resetPurpose, code)) {
        return Refusal{Status::BadRequest, QStringLiteral("That reset code is not valid or has expired.")};
    }
    const Secrets::PasswordHash stored = Secrets::HashPassword(password);
    Database::Transaction transaction(database);
    // The code came by mail, so the address is proven; earlier sign-ins end with the old password.
    database.Run(
        QStringLiteral("UPDATE players SET password_hash = ?, password_salt = ?, password_rounds = ?,"
                       " verified = 1 WHERE id = ?"),
        {stored.hash, stored.salt, stored.rounds, account->id});
    database.Run(QStringLiteral("DELETE FROM sign_ins WHERE player_id = ?"), {account->id});
    account->verified = true;
    QByteArray reply = Reply(*account, true);
    transaction.Commit();
    return reply;
}

bool Accounts::Authenticate(const QString& playerId, const QString& token) {
    if (playerId.isEmpty() || token.isEmpty()) {
        return false;
    }
    return database
        .One(QStringLiteral("SELECT 1 FROM sign_ins WHERE token_hash = ? AND player_id = ?"),
             {Secrets::Digest(token), playerId})
        .isValid();
}

QString Accounts::Name(const QString& playerId) {
    return database.One(QStringLiteral("SELECT name FROM players WHERE id = ?"), {playerId}).toString();
}

Result<Done> Accounts::AddPushToken(const QString& playerId, const QString& pushToken) {
    if (pushToken.isEmpty() || pushToken.size() > maxPushTokenLength) {
        return Refusal{Status::BadRequest, QStringLiteral("A push token is required.")};
    }
    database.Run(QStringLiteral("INSERT OR IGNORE INTO push_tokens (player_id, push_token) VALUES (?, ?)"),
                 {playerId, pushToken});
    return Done{};
}

Result<Done> Accounts::RemovePushToken(const QString& playerId, const QString& pushToken) {
    if (pushToken.isEmpty()) {
        return Refusal{Status::BadRequest, QStringLiteral("A push token is required.")};
    }
    database.Run(QStringLiteral("DELETE FROM push_tokens WHERE player_id = ? AND push_token = ?"),
                 {playerId, pushToken});
    return Done{};
}

std::optional<Accounts::Account> Accounts::Find(const QString& email) {
    QSqlQuery row =
        database.Run(QStringLiteral("SELECT id, name, verified FROM players WHERE email = ?"), {Key(email)});
    if (!row.next()) {
        return std::nullopt;
    }
    return Account{row.value(0).toString(), row.value(1).toString(), row.value(2).toInt() != 0};
}

void Accounts::SendCode(const Account& account, const QString& email, const QString& purpose) {
    const QString code = Secrets::ShortCode();
    database.Run(
        QStringLiteral("INSERT OR REPLACE INTO codes (player_id, purpose, code_hash, expires_at, failures)"
                       " VALUES (?, ?, ?, ?, 0)"),
        {account.id, purpose, Secrets::Digest(code), Clock::NowMs() + codeLifetimeMs});
    // No mail goes out from this server: its operator passes the code on.
    std::cerr << (purpose == verifyPurpose ? "verification" : "password reset") << " code for "
              << email.toStdString() << ": " << code.toStdString() << std::endl;
}

bool Accounts::UseCode(const QString& playerId, const QString& purpose, const QString& code) {
    QSqlQuery row = database.Run(
        QStringLiteral(
            "SELECT code_hash, expires_at, failures FROM codes WHERE player_id = ? AND purpose = ?"),
        {playerId, purpose});
    if (!row.next()) {
        return false;
    }
    const bool live = row.value(1).toLongLong() > Clock::NowMs() && row.value(2).toInt() < codeTries;
    if (live && !code.isEmpty() && row.value(0).toString() == Secrets::Digest(code)) {
        database.Run(QStringLiteral("DELETE FROM codes WHERE player_id = ? AND purpose = ?"),
                     {playerId, purpose});
        return true;
    }
    if (live) {
        database.Run(
            QStringLiteral("UPDATE codes SET failures = failures + 1 WHERE player_id = ? AND purpose = ?"),
            {playerId, purpose});
    } else {
        database.Run(QStringLiteral("DELETE FROM codes WHERE player_id = ? AND purpose = ?"),
                     {playerId, purpose});
    }
    return false;
}

QByteArray Accounts::Reply(const Account& account, bool withToken) {
    auto json = Player{account.id.toStdString(), account.name.toStdString(), 0}.ToJsonValue();
    if (withToken) {
        const QString token = Secrets::RandomId(32);
        database.Run(
            QStringLiteral("INSERT INTO sign_ins (token_hash, player_id, created_at) VALUES (?, ?, ?)"),
            {Secrets::Digest(token), account.id, Clock::NowMs()});
        json["token"] = token.toStdString();
    }
    return QByteArray::fromStdString(JsonFields::Dump(json));
}

} // namespace talemoot::server
