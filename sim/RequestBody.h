#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "sim/SimReply.h"

namespace drevik::sim {

// A request body of the wrong shape; the router answers it with a generic error.
class BadRequest : public std::runtime_error {
public:
    explicit BadRequest(const std::string& message) : std::runtime_error(message) {}
};

// Typed reads of a request body. Every read of a missing or mistyped key throws BadRequest
// naming the key; optional reads treat an absent key and null alike.
class RequestBody {
public:
    explicit RequestBody(const Json& data) : data_(data) {}

    const Json& json() const { return data_; }
    bool has(const char* key) const;
    std::string text(const char* key) const;
    std::optional<std::string> optionalText(const char* key) const;
    std::int64_t integer(const char* key) const;
    int routeId(const char* key) const;
    bool flag(const char* key) const;
    const Json& object(const char* key) const;
    // Null when the key is absent or null.
    const Json* optionalObject(const char* key) const;
    const Json& list(const char* key) const;

private:
    const Json& required(const char* key) const;

    const Json& data_;
};

}  // namespace drevik::sim
