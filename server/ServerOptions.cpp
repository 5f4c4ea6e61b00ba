/*
 * Turns the command line into a ServerOptions, or into a problem text at the first thing that does
 * not fit. Parse walks the arguments once, filling in the options over their defaults, and then
 * checks what no single argument can show: that the required ones are there, that certificate and
 * key come as a pair, and that plain HTTP stays on loopback.
 */
#include "ServerOptions.h"

#include <algorithm>
#include <limits>

namespace talemoot::server {
namespace {

// HOST:PORT, or [HOST]:PORT for an IPv6 address.
bool ReadListen(const QString& text, ServerOptions& options) {
    // The last colon, because an IPv6 host has its own: "[::1]:8080" splits into "[::1]" and
    // "8080", and the host then loses its brackets.
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    // Covers no colon (-1) and an empty host (0).
    if (colon <= 0) {
        return false;
    }
    QString host = text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'))) {
        host = host.mid(1, host.size() - 2);
    }
    bool number = false;
    const uint port = text.mid(colon + 1).toUInt(&number);
    // The range is checked before the cast to 16 bits, where 65536 would turn into 0. The host
    // must be a literal IP address, as setAddress looks up no names.
    if (!number || port > 65535 || !options.address.setAddress(host)) {
        return false;
    }
    options.port = static_cast<quint16>(port);
    return true;
}

// The settings of the limits, each a whole number above 0.
struct NumberOption {
    // Pairs an option with the Limits member it sets, so a new numeric limit needs a row in the
    // table and no branch in Parse.
    const char* name;
    qint64 Limits::*field;
};
constexpr NumberOption numberOptions[] = {
    {"--idle-timeout", &Limits::idleMs},
    {"--request-grace", &Limits::requestGraceMs},
    {"--request-floor", &Limits::requestFloorBytesPerSecond},
    {"--connections-per-address", &Limits::connectionsPerAddress},
    {"--lockout", &Limits::lockoutMs},
};

const NumberOption* FindNumberOption(const QString& name) {
    const auto found = std::ranges::find_if(
        numberOptions, [&](const NumberOption& option) { return name == QLatin1String(option.name); });
    return found == std::end(numberOptions) ? nullptr : found;
}

bool ReadNumber(const QString& text, qint64& number) {
    bool read = false;
    const qint64 value = text.toLongLong(&read);
    // The ceiling is that of 32 bits although the fields hold 64: 2147483647 passes, 2147483648
    // does not. On refusal the caller's number stays as it was.
    if (!read || value <= 0 || value > std::numeric_limits<qint32>::max()) {
        return false;
    }
    number = value;
    return true;
}

} // namespace

std::optional<ServerOptions> ServerOptions::Parse(const QStringList& arguments, QString& problem) {
    ServerOptions options;
    bool listen = false;
    // Argument 0 is the program's name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& name = arguments[i];
        if (name == QStringLiteral("--require-verification")) {
            options.requireVerification = true;
            continue;
        }
        // Every option from here on takes a value; a flag without one must be handled above.
        if (i + 1 >= arguments.size()) {
            problem = name + QStringLiteral(" needs a value");
            return std::nullopt;
        }
        // Steps over the value, so the loop never reads it as an option name, even if it starts
        // with dashes.
        const QString& value = arguments[++i];
        if (name == QStringLiteral("--listen")) {
            listen = ReadListen(value, options);
            if (!listen) {
                problem = QStringLiteral("--listen needs an IP address and a port, such as 127.0.0.1:0");
                return std::nullopt;
            }
        } else if (name == QStringLiteral("--data")) {
            options.dataFolder = value;
        } else if (name == QStringLiteral("--version-file")) {
            options.versionFile = value;
        } else if (name == QStringLiteral("--tls-cert")) {
            options.tlsCertificate = value;
        } else if (name == QStringLiteral("--tls-key")) {
            options.tlsKey = value;
        } else if (const NumberOption* option = FindNumberOption(name)) {
            if (!ReadNumber(value, options.limits.*option->field)) {
                problem = name + QStringLiteral(" needs a whole number above 0");
                return std::nullopt;
            }
        } else {
            problem = QStringLiteral("unknown option ") + name;
            return std::nullopt;
        }
    }
    if (!listen || options.dataFolder.isEmpty()) {
        problem =
            QStringLiteral("usage: talemoot-server --listen HOST:PORT --data DIR [--require-verification]"
                           " [--version-file FILE] [--tls-cert FILE --tls-key FILE] [--idle-timeout MS]"
                           " [--request-grace MS] [--request-floor BYTES_PER_S]"
                           " [--connections-per-address N] [--lockout MS]");
        return std::nullopt;
    }
    // Tls() looks at the certificate alone; this check lets its answer stand for the key too.
    if (options.tlsCertificate.isEmpty() != options.tlsKey.isEmpty()) {
        problem = QStringLiteral("--tls-cert and --tls-key go together");
        return std::nullopt;
    }
    // Sign-in tokens and passwords travel in the query string: in the clear only on this machine.
    if (!options.Tls() && !options.address.isLoopback()) {
        problem = QStringLiteral("plain http only on a loopback address; give --tls-cert and --tls-key");
        return std::nullopt;
    }
    return options;
}

} // namespace talemoot::server
