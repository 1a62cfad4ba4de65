/*
 * Reads typed values from a JSON request and throws BadRequest when one does not fit. The typed
 * reads fetch the value through required() and then check its type; the optional ones ask has()
 * first and pass on to the strict read, so a present value of the wrong type still throws.
 * Returned references and pointers lead into the caller's JSON, which must outlive them and this
 * object.
 */
#include "sim/RequestBody.h"

#include <limits>

namespace drevik::sim {

namespace {
// Being noreturn, it can end integer() without a return statement after it.
[[noreturn]] void wrongType(const char* key, const char* expected) {
    throw BadRequest(std::string("\"") + key + "\" must be " + expected);
}
}  // namespace

bool RequestBody::has(const char* key) const {
    // On a value that is not an object find() gives end(), so the key simply counts as absent.
    const auto found = data_.find(key);
    return found != data_.end() && !found->is_null();
}

const Json& RequestBody::required(const char* key) const {
    const auto found = data_.find(key);
    if (found == data_.end() || found->is_null()) {
        throw BadRequest(std::string("\"") + key + "\" is missing");
    }
    return *found;
}

std::string RequestBody::text(const char* key) const {
    const Json& value = required(key);
    if (!value.is_string()) {
        wrongType(key, "a string");
    }
    return value.get<std::string>();
}

std::optional<std::string> RequestBody::optionalText(const char* key) const {
    if (!has(key)) {
        return std::nullopt;
    }
    return text(key);
}

// A number written with a fraction, even 3.0, is held as floating point and refused.
std::int64_t RequestBody::integer(const char* key) const {
    const Json& value = required(key);
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() <=
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return static_cast<std::int64_t>(value.get<std::uint64_t>());
    }
    wrongType(key, "an integer");
}

int RequestBody::routeId(const char* key) const {
    const std::int64_t id = integer(key);
    // Checked before narrowing: with a 32-bit int, 2147483648 is refused here, while the cast
    // alone would make it -2147483648.
    if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max()) {
        wrongType(key, "a route id");
    }
    return static_cast<int>(id);
}

bool RequestBody::flag(const char* key) const {
    const Json& value = required(key);
    if (!value.is_boolean()) {
        wrongType(key, "true or false");
    }
    return value.get<bool>();
}

const Json& RequestBody::object(const char* key) const {
    const Json& value = required(key);
    if (!value.is_object()) {
        wrongType(key, "an object");
    }
    return value;
}

const Json* RequestBody::optionalObject(const char* key) const {
    if (!has(key)) {
        return nullptr;
    }
    return &object(key);
}

const Json& RequestBody::list(const char* key) const {
    const Json& value = required(key);
    if (!value.is_array()) {
        wrongType(key, "a list");
    }
    return value;
}

}  // namespace drevik::sim
