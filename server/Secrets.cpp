/*
 * Draws ids, codes and salts from the system's random generator, and turns passwords and tokens
 * into one-way forms. Making a password hash and checking one both go through Derive, and the
 * stored record carries its own salt and round count, so a check repeats the work that made the
 * hash.
 */
#include "Secrets.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QRandomGenerator>
#include <QtNetwork/QPasswordDigestor>
#include <cstdint>
#include <string_view>

namespace talemoot::server::Secrets {
namespace {

constexpr int passwordRounds = 60000;
constexpr int saltBytes = 16;
constexpr int hashBytes = 32;

QByteArray RandomBytes(int count) {
    QByteArray bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(QRandomGenerator::system()->bounded(256u));
    }
    return bytes;
}

// The alphabet must not be empty. The bound is exclusive: ten digits give indices 0 to 9.
QString FromAlphabet(std::string_view alphabet, int length) {
    const auto size = static_cast<std::uint32_t>(alphabet.size());
    QString text;
    for (int i = 0; i < length; ++i) {
        text += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(size)]);
    }
    return text;
}

QByteArray Derive(const QString& password, const QByteArray& salt, int rounds) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, rounds,
                                              hashBytes);
}

bool SameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Gathers the differences of all byte pairs instead of leaving at the first, so the time taken
    // does not tell where two hashes part.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

} // namespace

// Without padding, 16 bytes give 22 characters.
QString RandomId(int bytes) {
    return QString::fromLatin1(
        RandomBytes(bytes).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString InviteCode() {
    // The digits, and only the letters no one takes for one of them when copying a code off a
    // screen or a note: no B (8), D, O or Q (0), G (6), I or L (1), S (5) or Z (2).
    return FromAlphabet("ACEFHJKMNPRTUVWXY0123456789", 6);
}

QString ShortCode() {
    return FromAlphabet("0123456789", 6);
}

QString Digest(const QString& secret) {
    return QString::fromLatin1(QCryptographicHash::hash(secret.toUtf8(), QCryptographicHash::Sha256).toHex());
}

PasswordHash HashPassword(const QString& password) {
    PasswordHash stored;
    stored.salt = RandomBytes(saltBytes);
    // Kept with the hash, so that a later change of passwordRounds leaves earlier hashes
    // checkable.
    stored.rounds = passwordRounds;
    stored.hash = Derive(password, stored.salt, stored.rounds);
    return stored;
}

bool PasswordMatches(const QString& password, const PasswordHash& stored) {
    // A default-made PasswordHash, with 0 rounds and no salt, matches no password.
    if (stored.rounds <= 0 || stored.salt.isEmpty()) {
        return false;
    }
    return SameBytes(Derive(password, stored.salt, stored.rounds), stored.hash);
}

void SpendPasswordCheck(const QString& password) {
    // Made once, on the first call; the derived key is dropped, so only the work counts.
    static const QByteArray salt = RandomBytes(saltBytes);
    Derive(password, salt, passwordRounds);
}

} // namespace talemoot::server::Secrets
