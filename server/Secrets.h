#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace talemoot::server {

// Random values and the one-way forms in which the server keeps them.
namespace Secrets {

// Random bytes as URL-safe Base64 without padding: only [A-Za-z0-9_-].
QString RandomId(int bytes);
// Six upper-case letters and digits, of the letters none that reads as a digit. Codes made
// before held any letter, and stay valid.
QString InviteCode();
// Six decimal digits, for a person to type.
QString ShortCode();

// SHA-256 in hex: how sign-in tokens and short codes are stored.
QString Digest(const QString& secret);

// A salted PBKDF2-SHA256 hash of a password.
struct PasswordHash {
    QByteArray hash;
    QByteArray salt;
    int rounds = 0;
};
PasswordHash HashPassword(const QString& password);
bool PasswordMatches(const QString& password, const PasswordHash& stored);
// Costs what a real check costs, so a missing account answers as slowly as a wrong password.
void SpendPasswordCheck(const QString& password);

} // namespace Secrets

} // namespace talemoot::server
