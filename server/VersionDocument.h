#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <optional>

namespace talemoot::server::VersionDocument {

// The body of "version": the app versions and store addresses from the setting file, every
// field of the document in its order, empty where the file has none. Without a file every
// field is empty. None, with the problem, when the file does not read as such a document.
std::optional<QByteArray> Load(const QString& file, QString& problem);

} // namespace talemoot::server::VersionDocument
