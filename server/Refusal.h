#pragma once

#include <QtCore/QString>
#include <QtHttpServer/QHttpServerResponder>
#include <optional>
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

} // namespace talemoot::server
