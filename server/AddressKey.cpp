/*
 * Reduces a client address to text: IPv4 without any IPv6 mapping, otherwise the IPv6 network with
 * its last eight bytes zeroed.
 */
#include "AddressKey.h"

namespace talemoot::server {

QString AddressKey(const QHostAddress& address) {
    bool mapped = false;
    const quint32 ipv4 = address.toIPv4Address(&mapped);
    if (mapped) {
        return QHostAddress(ipv4).toString();
    }
    Q_IPV6ADDR network = address.toIPv6Address();
    for (int i = 8; i < 16; ++i) {
        network[i] = 0;
    }
    return QHostAddress(network).toString() + QStringLiteral("/64");
}

} // namespace talemoot::server
