/*
 * Builds the version document once, as ready bytes, from an optional JSON setting file. The file
 * is read and checked first; then a new object is filled from the fixed field list, so keys
 * outside that list do not reach the reply.
 */
#include "VersionDocument.h"

#include "sync/JsonFields.h"

#include <QtCore/QFile>
#include <array>

namespace talemoot::server::VersionDocument {
namespace {

// The order here is the order in the reply, as ordered_json keeps keys as inserted.
constexpr std::array fields{"bundle_identifier", "ios_version",          "ios_url",
                            "ios_beta_version",  "ios_beta_url",         "android_version",
                            "android_url",       "android_beta_version", "android_beta_url",
                            "other_version",     "other_beta_version",   "other_url",
                            "other_beta_url"};

// A setting file, not outside input; still bounded.
constexpr qint64 maxFileBytes = 64 * 1024;

} // namespace

std::optional<QByteArray> Load(const QString& file, QString& problem) {
    auto setting = nlohmann::ordered_json::object();
    if (!file.isEmpty()) {
        QFile input(file);
        // The size is checked before reading; a file of exactly 65536 bytes still passes.
        if (!input.open(QIODevice::ReadOnly) || input.size() > maxFileBytes) {
            problem = QStringLiteral("cannot read the version file ") + file;
            return std::nullopt;
        }
        // With exceptions off, malformed text gives a discarded value, which is no object either,
        // so the next check catches both.
        setting = nlohmann::ordered_json::parse(input.readAll().toStdString(), nullptr, false);
        if (!setting.is_object()) {
            problem = QStringLiteral("the version file is not a JSON object");
            return std::nullopt;
        }
    }
    auto document = nlohmann::ordered_json::object();
    for (const char* field : fields) {
        const auto value = setting.find(field);
        // A missing field becomes an empty text, but one that is there must be a string: "3"
        // passes, while 3 and null are refused.
        if (value != setting.end() && !value->is_string()) {
            problem = QStringLiteral("the version file's ") + QString::fromLatin1(field) +
                      QStringLiteral(" is not a text");
            return std::nullopt;
        }
        document[field] = value != setting.end() ? value->get<std::string>() : std::string();
    }
    return QByteArray::fromStdString(JsonFields::Dump(document));
}

} // namespace talemoot::server::VersionDocument
