#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "models/Json.h"

namespace drevik::link {

// Builds a value from parser events, as nlohmann's own builder does but without its copies: that
// one adds each object member in place, and an ordered object (a vector of pairs with constant
// keys) that grows copies every member it holds, nested values and all, so a list of thousands
// of records was copied piece by piece several times over while it was read (a third of all
// allocations of a cycle through every page and dialog with a month of logs). Here an object's
// members are gathered first and moved into an object of the right size when it closes. A key
// repeated in one object keeps its first place and its last value, as with nlohmann's builder; a
// key whose value never comes (left out for its depth) keeps null.
class JsonTreeBuilder {
public:
    explicit JsonTreeBuilder(models::Json& root) : root_(root) {}

    bool null() { return put(models::Json()); }
    bool boolean(bool value) { return put(models::Json(value)); }
    bool number_integer(models::Json::number_integer_t value) { return put(models::Json(value)); }
    bool number_unsigned(models::Json::number_unsigned_t value) { return put(models::Json(value)); }
    bool number_float(models::Json::number_float_t value, const models::Json::string_t&) {
        return put(models::Json(value));
    }
    bool string(models::Json::string_t& value) { return put(models::Json(std::move(value))); }
    bool binary(models::Json::binary_t& value) {
        return put(models::Json::binary(std::move(value)));
    }
    bool key(models::Json::string_t& value);
    bool start_object(std::size_t);
    bool end_object();
    bool start_array(std::size_t);
    bool end_array();

private:
    struct Open {
        bool isObject = false;
        // An array's items as they come.
        models::Json items;
        // An object's members as they come, the last one waiting for its value.
        std::vector<std::pair<std::string, models::Json>> members;
    };

    bool put(models::Json&& value);

    models::Json& root_;
    std::vector<Open> open_;
};

}  // namespace drevik::link
