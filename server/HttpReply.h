#pragma once

#include "Refusal.h"

#include <QtCore/QByteArray>

namespace talemoot::server {

// An HTTP/1.1 response with its body, as the server writes each of its replies.
QByteArray HttpReply(Status status, const QByteArray& contentType, const QByteArray& body);
// A refusal's text as the body of a plain-text response.
QByteArray HttpReply(const Refusal& refusal);

} // namespace talemoot::server
