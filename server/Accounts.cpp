/*
 * Keeps player accounts in the database and hands out the tokens that sign players in. Sign-up,
 * sign-in and reset make their checks first, hash in the password pool, then finish in a callback;
 * sign-up and sign-in read the database again there, since other calls may have changed it
 * meanwhile. These three and verification end in SignInReply, which stores a new token's digest
 * when the player may have one. SendCode writes a code for one purpose and UseCode spends it. The
 * counts behind the lockouts live in memory, so a restart clears them, while a code's own failures
 * stay in its row.
 */
#include "Accounts.h"

#include "Clock.h"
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
// A reset asked for again this soon keeps the code already sent.
constexpr qint64 codeResendMs = 60 * 1000;
// How many of each within the lockout time lock the account or address out.
constexpr int wrongSignInsPerEmail = 10;
constexpr int wrongSignInsPerAddress = 30;
// Counted across codes: a new code starts with no failures of its own, but the account keeps its
// count.
constexpr int wrongCodesPerAccount = 5;
constexpr int resetRequestsPerAddress = 10;

// These strings are stored in the purpose column of codes, so changing one leaves codes already
// sent under the old text unfound.
const QString verifyPurpose = QStringLiteral("verify");
const QString resetPurpose = QStringLiteral("reset");

// One refusal for an unknown e-mail address and a wrong password, so its text doesn't tell which
// it was.
Refusal WrongSignIn() {
    return {Status::Unauthorized, QStringLiteral("Wrong e-mail address or password.")};
}

// "Too many …: try again in N minutes.", N rounded up.
Refusal LockedOut(const QString& what, qint64 forMs) {
    // Adding one millisecond less than a minute rounds up: 60000 ms gives 1, 60001 ms gives 2, and
    // 1 ms still gives 1, not 0.
    const qint64 minutes = (forMs + 60 * 1000 - 1) / (60 * 1000);
    return {Status::TooManyRequests,
            what + QStringLiteral(": try again in ") + QString::number(minutes) +
                (minutes == 1 ? QStringLiteral(" minute.") : QStringLiteral(" minutes."))};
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
    // Lookups, the insert and the e-mail counter use this form, so a new query on the email column
    // must too.
    return email.toLower();
}

// The part before the "@", without the characters that separate values in change records.
QString NameFrom(const QString& email) {
    static const QRegularExpression separators(QStringLiteral("[,;:]"));
    // Cuts at the last "@", since a quoted local part may hold one itself. A local part of "a;b"
    // gives "ab".
    return email.left(email.lastIndexOf(QLatin1Char('@'))).remove(separators);
}

} // namespace

Accounts::Accounts(Database& db, Options settings)
    : database(db)
    , options(settings)
    , wrongSignInsByEmail(wrongSignInsPerEmail, settings.lockoutMs)
    , wrongSignInsByAddress(wrongSignInsPerAddress, settings.lockoutMs)
    , wrongCodes(wrongCodesPerAccount, settings.lockoutMs)
    , resetRequestsByAddress(resetRequestsPerAddress, settings.lockoutMs) {}

void Accounts::SignUp(const QString& email, const QString& password, Reply<QByteArray> reply) {
    if (auto refusal = CheckEmail(email)) {
        return reply(*refusal);
    }
    if (auto refusal = CheckPassword(password)) {
        return reply(*refusal);
    }
    // An early refusal spares the hashing; AddAccount asks again and has the final say.
    if (Find(email)) {
        return reply(
            Refusal{Status::Conflict, QStringLiteral("An account with that e-mail address already exists.")});
    }
    // The callback holds copies of email and reply, since it runs after SignUp has returned and
    // its reference parameters may be gone.
    passwords.Run<Secrets::PasswordHash>([password] { return Secrets::HashPassword(password); },
                                         [this, email, reply](Secrets::PasswordHash stored) {
                                             Answer(reply, "sign-up",
                                                    [&] { return AddAccount(email, stored); });
                                         });
}

Result<QByteArray> Accounts::AddAccount(const QString& email, const Secrets::PasswordHash& stored) {
    // Another sign-up for the address may have come first while the password was hashed.
    if (Find(email)) {
        return Refusal{Status::Conflict,
                       QStringLiteral("An account with that e-mail address already exists.")};
    }
    // Without required verification the account is stored as verified, so it stays usable if the
    // option is turned on later.
    Account account{Secrets::RandomId(16), NameFrom(email), !options.requireVerification};
    database.Run(QStringLiteral("INSERT INTO players (id, email, name, password_hash, password_salt,"
                                " password_rounds, verified, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {account.id, Key(email), account.name, stored.hash, stored.salt, stored.rounds,
                  account.verified ? 1 : 0, Clock::NowMs()});
    if (!account.verified) {
        SendCode(account, email, verifyPurpose);
    }
    return SignInReply(account, account.verified);
}

void Accounts::SignIn(const QString& email, const QString& password, const QString& address,
                      Reply<QByteArray> reply) {
    const qint64 now = Clock::NowMs();
    // Both lockouts are checked before any hashing, so a locked-out caller costs no password work,
    // and even the right password is refused until the time is up.
    if (const qint64 ms = wrongSignInsByAddress.LockedForMs(address, now)) {
        return reply(LockedOut(QStringLiteral("Too many wrong sign-ins from this address"), ms));
    }
    if (const qint64 ms = wrongSignInsByEmail.LockedForMs(Key(email), now)) {
        return reply(LockedOut(QStringLiteral("Too many wrong sign-ins for this account"), ms));
    }
    const auto account = Find(email);
    // Empty when there is no such account. The check below then yields false, and because the
    // callback tests that first, it never reads through an empty optional.
    const auto stored = account ? std::optional(StoredPassword(account->id)) : std::nullopt;
    passwords.Run<bool>(
        [password, stored] {
            if (!stored) {
                // A missing account answers as slowly as a wrong password.
                Secrets::SpendPasswordCheck(password);
                return false;
            }
            return Secrets::PasswordMatches(password, *stored);
        },
        [this, email, address, account, stored, reply](bool matches) {
            Answer(reply, "sign-in", [&]() -> Result<QByteArray> {
                // A password reset while the password was checked ends this sign-in too.
                if (!matches || StoredPassword(account->id).hash != stored->hash) {
                    // Read anew, because the check took time and a try is counted from when it
                    // fails. A successful sign-in doesn't clear earlier counts.
                    const qint64 at = Clock::NowMs();
                    wrongSignInsByAddress.Count(address, at);
                    wrongSignInsByEmail.Count(Key(email), at);
                    return WrongSignIn();
                }
                return SignedIn(*account, email);
            });
        });
}

Result<QByteArray> Accounts::SignedIn(const Account& account, const QString& email) {
    // An account left unverified may still play once the option is off; its verified flag stays as
    // it was.
    const bool mayPlay = account.verified || !options.requireVerification;
    if (!mayPlay) {
        SendCode(account, email, verifyPurpose);
    }
    return SignInReply(account, mayPlay);
}

Result<QByteArray> Accounts::Verify(const QString& email, const QString& code) {
    const Refusal wrong{Status::BadRequest,
                        QStringLiteral("That verification code is not valid or has expired.")};
    auto account = Find(email);
    if (!account) {
        return wrong;
    }
    if (auto refusal = UseCode(account->id, verifyPurpose, code, wrong)) {
        return *refusal;
    }
    database.Run(QStringLiteral("UPDATE players SET verified = 1 WHERE id = ?"), {account->id});
    account->verified = true;
    return SignInReply(*account, true);
}

Result<Done> Accounts::RequestPasswordReset(const QString& email, const QString& address) {
    if (auto refusal = CheckEmail(email)) {
        return *refusal;
    }
    const qint64 now = Clock::NowMs();
    if (const qint64 ms = resetRequestsByAddress.LockedForMs(address, now)) {
        return LockedOut(QStringLiteral("Too many password reset requests from this address"), ms);
    }
    // Counted before the lookup, so requests for unknown addresses use up the limit too. The tenth
    // within the window is still served; the eleventh is refused.
    resetRequestsByAddress.Count(address, now);
    // The same answer whether or not the account exists, and whether or not a code goes out.
    if (const auto account = Find(email); account && !CodeJustSent(account->id, resetPurpose)) {
        SendCode(*account, email, resetPurpose);
    }
    return Done{};
}

void Accounts::ResetPassword(const QString& email, const QString& password, const QString& code,
                             Reply<QByteArray> reply) {
    // The password is checked before the code, because UseCode spends the code: a password that is
    // too short leaves it usable for another try.
    if (auto refusal = CheckPassword(password)) {
        return reply(*refusal);
    }
    const Refusal wrong{Status::BadRequest, QStringLiteral("That reset code is not valid or has expired.")};
    const auto account = Find(email);
    if (!account) {
        return reply(wrong);
    }
    if (auto refusal = UseCode(account->id, resetPurpose, code, wrong)) {
        return reply(*refusal);
    }
    passwords.Run<Secrets::PasswordHash>([password] { return Secrets::HashPassword(password); },
                                         [this, account = *account, reply](Secrets::PasswordHash stored) {
                                             Answer(reply, "password reset",
                                                    [&] { return SetPassword(account, stored); });
                                         });
}

Result<QByteArray> Accounts::SetPassword(Account account, const Secrets::PasswordHash& stored) {
    // Password, old sign-ins and new token change together at Commit, so the player isn't left
    // with the new password but the old tokens.
    Database::Transaction transaction(database);
    // The code came by mail, so the address is proven; earlier sign-ins end with the old password.
    database.Run(
        QStringLiteral("UPDATE players SET password_hash = ?, password_salt = ?, password_rounds = ?,"
                       " verified = 1 WHERE id = ?"),
        {stored.hash, stored.salt, stored.rounds, account.id});
    // Must come before SignInReply, which inserts the new token into this same table; the other
    // way round the fresh sign-in would be deleted too.
    database.Run(QStringLiteral("DELETE FROM sign_ins WHERE player_id = ?"), {account.id});
    account.verified = true;
    QByteArray reply = SignInReply(account, true);
    transaction.Commit();
    return reply;
}

bool Accounts::Authenticate(const QString& playerId, const QString& token) {
    if (playerId.isEmpty() || token.isEmpty()) {
        return false;
    }
    // The table holds digests, so the token is hashed for the search. Both columns must match, so
    // another player's token proves nothing.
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
    // A token that was never added deletes no row and is answered with Done all the same.
    database.Run(QStringLiteral("DELETE FROM push_tokens WHERE player_id = ? AND push_token = ?"),
                 {playerId, pushToken});
    return Done{};
}

std::optional<Accounts::Account> Accounts::Find(const QString& email) {
    Database::Rows row =
        database.Run(QStringLiteral("SELECT id, name, verified FROM players WHERE email = ?"), {Key(email)});
    if (!row.Next()) {
        return std::nullopt;
    }
    return Account{row.Value(0).toString(), row.Value(1).toString(), row.Value(2).toInt() != 0};
}

Secrets::PasswordHash Accounts::StoredPassword(const QString& playerId) {
    Database::Rows row = database.Run(
        QStringLiteral("SELECT password_hash, password_salt, password_rounds FROM players WHERE id = ?"),
        {playerId});
    if (!row.Next()) {
        return {};
    }
    return {row.Value(0).toByteArray(), row.Value(1).toByteArray(), row.Value(2).toInt()};
}

void Accounts::SendCode(const Account& account, const QString& email, const QString& purpose) {
    const QString code = Secrets::ShortCode();
    // Replaces the account's earlier code for this purpose and sets failures back to zero; the
    // expiry is 900000 ms from now. The row gets only the digest, so the plain code can't be read
    // back from it.
    database.Run(
        QStringLiteral("INSERT OR REPLACE INTO codes (player_id, purpose, code_hash, expires_at, failures)"
                       " VALUES (?, ?, ?, ?, 0)"),
        {account.id, purpose, Secrets::Digest(code), Clock::NowMs() + codeLifetimeMs});
    // No mail goes out from this server: its operator passes the code on.
    std::cerr << (purpose == verifyPurpose ? "verification" : "password reset") << " code for "
              << email.toStdString() << ": " << code.toStdString() << std::endl;
}

bool Accounts::CodeJustSent(const QString& playerId, const QString& purpose) {
    Database::Rows row = database.Run(
        QStringLiteral("SELECT expires_at, failures FROM codes WHERE player_id = ? AND purpose = ?"),
        {playerId, purpose});
    const qint64 now = Clock::NowMs();
    // The sending time is worked out from the expiry: a code sent at 0 expires at 900000, so at
    // 59999 it counts as just sent (0 > -1), at 60000 no longer (0 > 0). A code used up by
    // failures doesn't count, so a fresh one can go out at once.
    return row.Next() && row.Value(1).toInt() < codeTries && row.Value(0).toLongLong() > now &&
           row.Value(0).toLongLong() - codeLifetimeMs > now - codeResendMs;
}

std::optional<Refusal> Accounts::UseCode(const QString& playerId, const QString& purpose, const QString& code,
                                         const Refusal& wrong) {
    const qint64 now = Clock::NowMs();
    // A locked-out account is refused even with the right code, and the code's row is left
    // untouched.
    if (const qint64 ms = wrongCodes.LockedForMs(playerId, now)) {
        return LockedOut(QStringLiteral("Too many wrong codes for this account"), ms);
    }
    Database::Rows row = database.Run(
        QStringLiteral(
            "SELECT code_hash, expires_at, failures FROM codes WHERE player_id = ? AND purpose = ?"),
        {playerId, purpose});
    if (!row.Next()) {
        return wrong;
    }
    // After four failures the code is still live; the fifth wrong guess brings the count to 5, and
    // from then on even the right code is refused.
    const bool live = row.Value(1).toLongLong() > now && row.Value(2).toInt() < codeTries;
    // An empty code never matches, and against a live code it counts as a wrong guess.
    if (live && !code.isEmpty() && row.Value(0).toString() == Secrets::Digest(code)) {
        database.Run(QStringLiteral("DELETE FROM codes WHERE player_id = ? AND purpose = ?"),
                     {playerId, purpose});
        return std::nullopt;
    }
    if (live) {
        database.Run(
            QStringLiteral("UPDATE codes SET failures = failures + 1 WHERE player_id = ? AND purpose = ?"),
            {playerId, purpose});
        wrongCodes.Count(playerId, now);
    } else {
        // A dead code can't be guessed any more, so its row goes and nothing is counted against
        // the account.
        database.Run(QStringLiteral("DELETE FROM codes WHERE player_id = ? AND purpose = ?"),
                     {playerId, purpose});
    }
    return wrong;
}

QByteArray Accounts::SignInReply(const Account& account, bool withToken) {
    auto json = Player{account.id.toStdString(), account.name.toStdString(), 0}.ToJsonValue();
    if (withToken) {
        // The plain token leaves in this reply, while the table gets the digest that Authenticate
        // searches for. Earlier rows stay, so a player can be signed in on several devices.
        const QString token = Secrets::RandomId(32);
        database.Run(
            QStringLiteral("INSERT INTO sign_ins (token_hash, player_id, created_at) VALUES (?, ?, ?)"),
            {Secrets::Digest(token), account.id, Clock::NowMs()});
        json["token"] = token.toStdString();
    }
    return QByteArray::fromStdString(JsonFields::Dump(json));
}

} // namespace talemoot::server
