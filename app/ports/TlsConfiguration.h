#pragma once

#include <QtNetwork/QSslConfiguration>

namespace talemoot::app {

// The process's TLS settings (its trusted certificates among them) with TLS 1.2 as the
// oldest protocol accepted.
QSslConfiguration TlsConfiguration();

} // namespace talemoot::app
