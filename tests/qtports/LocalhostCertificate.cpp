/*
 * Makes a key and a self-signed certificate with the openssl command, adds the certificate to the
 * process's default TLS configuration and puts the earlier default back on destruction. Both files
 * live in the object's temporary folder; a server takes either their paths or the ready
 * configuration.
 */
#include "qtports/LocalhostCertificate.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslKey>
#include <gtest/gtest.h>

namespace talemoot::app::testing {

namespace {

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

LocalhostCertificate::LocalhostCertificate() {
    // ASSERT macros return from the enclosing function in a way a constructor does not allow, so
    // the steps that can fail sit in a void method.
    Make();
}

void LocalhostCertificate::Make() {
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=DNS:localhost"), QStringLiteral("-keyout"), KeyFile(),
                   QStringLiteral("-out"), CertificateFile()});
    // False after ten seconds, and also when openssl could not be started; the default
    // configuration is then left as it was.
    const bool finished = openssl.waitForFinished(10000);
    ASSERT_TRUE(finished && openssl.exitCode() == 0)
        << "openssl: " << openssl.errorString().toStdString() << openssl.readAllStandardError().toStdString();
    QSslConfiguration trusting = previousDefault;
    // A self-signed certificate is its own issuer, so clients accept it only once it counts as an
    // authority.
    trusting.addCaCertificate(QSslCertificate(ReadFile(CertificateFile()), QSsl::Pem));
    QSslConfiguration::setDefaultConfiguration(trusting);
}

LocalhostCertificate::~LocalhostCertificate() {
    QSslConfiguration::setDefaultConfiguration(previousDefault);
}

QSslConfiguration LocalhostCertificate::ServerConfiguration() const {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(ReadFile(CertificateFile()), QSsl::Pem));
    configuration.setPrivateKey(QSslKey(ReadFile(KeyFile()), QSsl::Ec, QSsl::Pem));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

} // namespace talemoot::app::testing
