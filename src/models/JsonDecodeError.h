#pragma once

#include <stdexcept>
#include <string>

namespace drevik::models {

// A value that does not have the shape its record requires. Names the record and the key, so the
// failure can be traced to one field of one body.
class JsonDecodeError : public std::runtime_error {
public:
    JsonDecodeError(std::string record, std::string key, const std::string& message)
        : std::runtime_error(message), record_(std::move(record)), key_(std::move(key)) {}

    // "<record>: "<key>" <problem>", or "<record>: <problem>" without a key.
    static JsonDecodeError about(const std::string& record, const std::string& key,
                                 const std::string& problem) {
        return JsonDecodeError(record, key,
                               record + ": " + (key.empty() ? "" : "\"" + key + "\" ") + problem);
    }

    const std::string& record() const { return record_; }
    // Empty when the record's value as a whole is wrong (not an object, say).
    const std::string& key() const { return key_; }

private:
    std::string record_;
    std::string key_;
};

}  // namespace drevik::models
