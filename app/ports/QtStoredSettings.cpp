#include "ports/QtStoredSettings.h"

namespace talemoot::app {

namespace {

QString Text(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// QSettings reads "/" and "\" in a key as group separators and folds repeats of them, and an
// empty key names every setting, so these are escaped (the escape character with them) to keep
// every key its own entry.
QString SettingsKey(std::string_view key) {
    if (key.empty()) {
        return QStringLiteral("%");
    }
    std::string escaped;
    for (const char c : key) {
        switch (c) {
        case '%':
            escaped += "%25";
            break;
        case '/':
            escaped += "%2F";
            break;
        case '\\':
            escaped += "%5C";
            break;
        default:
            escaped += c;
        }
    }
    return Text(escaped);
}

} // namespace

QtStoredSettings::QtStoredSettings(const std::filesystem::path& folder)
    : settings(QString::fromStdString((folder / "settings.ini").string()), QSettings::IniFormat) {}

std::optional<std::string> QtStoredSettings::Find(std::string_view key) const {
    const QVariant value = settings.value(SettingsKey(key));
    if (!value.isValid()) {
        return std::nullopt;
    }
    return value.toString().toStdString();
}

void QtStoredSettings::SetString(std::string_view key, std::string_view value) {
    settings.setValue(SettingsKey(key), Text(value));
    // The app's main thread may run no Qt event loop to write the file later.
    settings.sync();
}

void QtStoredSettings::DeleteKey(std::string_view key) {
    settings.remove(SettingsKey(key));
    settings.sync();
}

} // namespace talemoot::app
