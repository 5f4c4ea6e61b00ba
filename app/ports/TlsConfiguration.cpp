/*
 * Narrows a copy of Qt's default TLS settings, leaving the default itself unchanged.
 */
#include "ports/TlsConfiguration.h"

namespace talemoot::app {

QSslConfiguration TlsConfiguration() {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    return configuration;
}

} // namespace talemoot::app
