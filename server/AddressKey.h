#pragma once

#include <QtCore/QString>
#include <QtNetwork/QHostAddress>

namespace talemoot::server {

// The name under which the limits count a client's address: an IPv4 address as it is (also
// one mapped into IPv6), an IPv6 address by its /64 network, which one subscriber commonly
// holds whole.
QString AddressKey(const QHostAddress& address);

} // namespace talemoot::server
