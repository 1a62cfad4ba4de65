/*
 * Renders JSON as unquoted one-line text by walking the tree recursively and appending to a single
 * string. Both textForm and mapText use the same walk, so {"a": ["x", null]} gives {a: [x, null]}
 * from either, and a bare string gives just its own text.
 */
#include "models/JsonText.h"

#include <nlohmann/json.hpp>

namespace drevik::models {

namespace {
void appendMapText(std::string& out, const Json& value) {
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            if (!first) {
                out += ", ";
            }
            first = false;
            out += key;
            out += ": ";
            appendMapText(out, item);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        bool first = true;
        for (const Json& item : value) {
            if (!first) {
                out += ", ";
            }
            first = false;
            appendMapText(out, item);
        }
        out += ']';
    } else if (value.is_string()) {
        // Nothing is quoted or escaped, so a string holding ", " or a brace looks like structure
        // and the result cannot be parsed back.
        out += value.get_ref<const std::string&>();
    } else {
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}
}  // namespace

std::string textForm(const Json& value) {
    return mapText(value);
}

std::string mapText(const Json& value) {
    std::string out;
    appendMapText(out, value);
    return out;
}

Json textOrNull(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json();
}

}  // namespace drevik::models
