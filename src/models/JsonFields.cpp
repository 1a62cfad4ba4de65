/*
 * Checks and converts the keys of one JSON object, turning each mismatch into a JsonDecodeError.
 * Every lookup goes through find, which makes null count as absent; required adds the failure for
 * a missing key, and the typed readers add the type check. The optional readers only test for
 * presence and then apply the same type rules, so a present value of the wrong type fails instead
 * of giving the default. The reader holds references into the record and copies nothing until a
 * value is read.
 */
#include "models/JsonFields.h"

#include <limits>

namespace drevik::models {

namespace {
const char* typeName(const Json& value) {
    return value.type_name();
}
}  // namespace

void requireObject(const Json& json, const char* record) {
    if (!json.is_object()) {
        throw JsonDecodeError::about(record, "",
                                     std::string("is not an object but ") + typeName(json));
    }
}

// Stores a reference and the bare name pointer, so both the JSON and the name must outlive this
// reader; a temporary must not be passed if the reader is kept.
JsonFields::JsonFields(const Json& json, const char* record) : json_(json), record_(record) {
    requireObject(json, record);
}

const Json* JsonFields::find(const char* key) const {
    const auto it = json_.find(key);
    if (it == json_.end() || it->is_null()) {
        return nullptr;
    }
    // Points into the record itself, so the result is good only while the record lives and is not
    // modified.
    return &*it;
}

const Json& JsonFields::required(const char* key) const {
    const Json* value = find(key);
    if (!value) {
        // fail never returns, which is what makes the dereference below valid.
        fail(key, "is missing");
    }
    return *value;
}

void JsonFields::fail(const char* key, const std::string& problem) const {
    throw JsonDecodeError::about(record_, key, problem);
}

void JsonFields::wrongType(const char* key, const char* expected) const {
    // Looks the value up again just to name its actual type in the message.
    const Json* value = find(key);
    fail(key, std::string("must be ") + expected + ", not " + (value ? typeName(*value) : "null"));
}

std::string JsonFields::requiredString(const char* key) const {
    const Json& value = required(key);
    if (!value.is_string()) {
        wrongType(key, "a string");
    }
    return value.get<std::string>();
}

std::optional<std::string> JsonFields::optionalString(const char* key) const {
    const Json* value = find(key);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        wrongType(key, "a string");
    }
    return value->get<std::string>();
}

std::string JsonFields::stringOr(const char* key, std::string fallback) const {
    auto value = optionalString(key);
    return value ? std::move(*value) : std::move(fallback);
}

std::int64_t JsonFields::requiredInt64(const char* key) const {
    const Json& value = required(key);
    // The library also counts unsigned values as integers, so they are tested first. A value such
    // as 9223372036854775808 is one above the signed maximum and would otherwise wrap to a
    // negative number.
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            fail(key, "is out of range");
        }
        return static_cast<std::int64_t>(unsignedValue);
    }
    // A number parsed with a decimal point is a float even when whole, so 5.0 is refused here
    // while 5 and -5 pass.
    if (!value.is_number_integer()) {
        wrongType(key, "an integer");
    }
    return value.get<std::int64_t>();
}

int JsonFields::requiredInt(const char* key) const {
    const std::int64_t value = requiredInt64(key);
    // Narrowing comes after the check, so with a 32-bit int 2147483648 is reported as out of range
    // instead of being cut down.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        fail(key, "is out of range");
    }
    return static_cast<int>(value);
}

std::optional<int> JsonFields::optionalInt(const char* key) const {
    if (!find(key)) {
        return std::nullopt;
    }
    return requiredInt(key);
}

bool JsonFields::requiredBool(const char* key) const {
    const Json& value = required(key);
    if (!value.is_boolean()) {
        wrongType(key, "a boolean");
    }
    return value.get<bool>();
}

bool JsonFields::boolOr(const char* key, bool fallback) const {
    return find(key) ? requiredBool(key) : fallback;
}

double JsonFields::requiredNumber(const char* key) const {
    const Json& value = required(key);
    if (!value.is_number()) {
        wrongType(key, "a number");
    }
    return value.get<double>();
}

double JsonFields::requiredFloat(const char* key) const {
    const Json& value = required(key);
    // Goes by how the number is stored, not by its value: 2.0 is parsed as a float and passes, 2
    // does not.
    if (!value.is_number_float()) {
        wrongType(key, "a number with a fraction");
    }
    return value.get<double>();
}

const Json& JsonFields::requiredObject(const char* key) const {
    const Json& value = required(key);
    if (!value.is_object()) {
        wrongType(key, "an object");
    }
    return value;
}

const Json* JsonFields::optionalObject(const char* key) const {
    // The address stays valid after the return because requiredObject hands back a reference into
    // the record, not a copy.
    return find(key) ? &requiredObject(key) : nullptr;
}

const Json& JsonFields::requiredArray(const char* key) const {
    const Json& value = required(key);
    if (!value.is_array()) {
        wrongType(key, "a list");
    }
    return value;
}

const Json* JsonFields::optionalArray(const char* key) const {
    return find(key) ? &requiredArray(key) : nullptr;
}

}  // namespace drevik::models
