/*
 * Builds a complete HTTP/1.1 response as one byte array: status line, Content-Type,
 * Content-Length, blank line and body. A refusal goes through the same path, as UTF-8 plain text.
 */
#include "HttpReply.h"

#include <algorithm>
#include <utility>

namespace talemoot::server {
namespace {

// The reason phrases of the statuses this server answers with.
constexpr std::pair<Status, const char*> phrases[] = {
    {Status::Ok, "OK"},
    {Status::BadRequest, "Bad Request"},
    {Status::Unauthorized, "Unauthorized"},
    {Status::Forbidden, "Forbidden"},
    {Status::NotFound, "Not Found"},
    {Status::MethodNotAllowed, "Method Not Allowed"},
    {Status::RequestTimeout, "Request Timeout"},
    {Status::Conflict, "Conflict"},
    {Status::PayloadTooLarge, "Payload Too Large"},
    {Status::UriTooLong, "URI Too Long"},
    {Status::TooManyRequests, "Too Many Requests"},
    {Status::RequestHeaderFieldsTooLarge, "Request Header Fields Too Large"},
    {Status::InternalServerError, "Internal Server Error"},
};

// Looks the phrase up by the pair's status. A status missing from the table gives an empty phrase,
// so the status line then ends after the code and a space.
QByteArray Phrase(Status status) {
    const auto found = std::ranges::find(phrases, status, &std::pair<Status, const char*>::first);
    return found == std::end(phrases) ? QByteArray() : QByteArray(found->second);
}

} // namespace

QByteArray HttpReply(Status status, const QByteArray& contentType, const QByteArray& body) {
    return QByteArrayLiteral("HTTP/1.1 ") + QByteArray::number(static_cast<int>(status)) + ' ' +
           Phrase(status) + QByteArrayLiteral("\r\nContent-Type: ") + contentType +
           QByteArrayLiteral("\r\nContent-Length: ") + QByteArray::number(body.size()) +
           QByteArrayLiteral("\r\n\r\n") + body;
}

// Converted to UTF-8 first, so Content-Length counts bytes and not characters: "Not found." gives
// 10, and an "é" in a text would count as two.
QByteArray HttpReply(const Refusal& refusal) {
    return HttpReply(refusal.status, QByteArrayLiteral("text/plain; charset=utf-8"), refusal.text.toUtf8());
}

} // namespace talemoot::server
