#pragma once

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QSslConfiguration>

namespace talemoot::app::testing {

// A self-signed certificate for the name localhost (and no address), made for this run with the
// openssl command and trusted by the process's TLS settings while it lives.
class LocalhostCertificate {
public:
    LocalhostCertificate();
    ~LocalhostCertificate();
    LocalhostCertificate(const LocalhostCertificate&) = delete;
    LocalhostCertificate& operator=(const LocalhostCertificate&) = delete;

    QString CertificateFile() const { return folder.filePath(QStringLiteral("cert.pem")); }
    QString KeyFile() const { return folder.filePath(QStringLiteral("key.pem")); }
    // What a server presents it with.
    QSslConfiguration ServerConfiguration() const;

private:
    void Make();

    QTemporaryDir folder;
    QSslConfiguration previousDefault = QSslConfiguration::defaultConfiguration();
};

} // namespace talemoot::app::testing
