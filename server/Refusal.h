#pragma once

#include <QtCore/QString>
#include <QtHttpServer/QHttpServerResponder>
#include <exception>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace talemoot::server {

using Status = QHttpServerResponder::StatusCode;

// Why a request was not carried out: the HTTP status and a short text for the user.
struct Refusal {
    Status status = Status::BadRequest;
    QString text;
};

// A value, or the refusal that stands in its place.
template <typename T> class Result {
public:
    Result(T value)
        : outcome(std::move(value)) {}
    Result(Refusal refusal)
        : outcome(std::move(refusal)) {}

    bool Ok() const { return std::holds_alternative<T>(outcome); }
    const T& Value() const { return std::get<T>(outcome); }
    T& Value() { return std::get<T>(outcome); }
    const Refusal& Refused() const { return std::get<Refusal>(outcome); }

private:
    std::variant<T, Refusal> outcome;
};

// An operation that gives nothing back on success.
struct Done {};

// A fault of the server or its disk, never of the request.
inline Refusal ServerError() {
    return {Status::InternalServerError, QStringLiteral("Server error.")};
}

// Where an operation's outcome goes: at once, or later from the event loop.
template <typename T> using Reply = std::function<void(Result<T>)>;

// Passes on what `work` gives. A fault of the server or its disk goes to the log, naming
// `what` (never a query, which may hold a password), and on as "Server error.".
template <typename T, typename Work>
void Answer(const Reply<T>& reply, const std::string& what, Work&& work) {
    std::optional<Result<T>> result;
    try {
        result.emplace(work());
    } catch (const std::exception& error) {
        std::cerr << what << " failed: " << error.what() << std::endl;
        result.emplace(ServerError());
    }
    reply(std::move(*result));
}

} // namespace talemoot::server
