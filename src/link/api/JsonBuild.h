#pragma once

// Small writers the answer records share; included by .cpp files only.

#include <vector>

#include <nlohmann/json.hpp>

#include "models/Json.h"

namespace drevik::link {

// An object with one key.
inline models::Json keyValue(const char* key, models::Json value) {
    models::Json json = models::Json::object();
    json[key] = std::move(value);
    return json;
}

// A list of records, each in its JSON form.
template <typename T>
models::Json toJsonList(const std::vector<T>& items) {
    models::Json list = models::Json::array();
    for (const T& item : items) {
        list.push_back(item.toJson());
    }
    return list;
}

}  // namespace drevik::link
