/*
 * Reads the catalogue files straight from the source directory, so that tests can compare them
 * with what was compiled. A file is parsed in key order and its nested objects are flattened into
 * pairs of dotted path and text.
 */
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "i18n/AppLocale.h"

namespace drevik::i18n::test {

inline std::string catalogueDirectory() {
    return DREVIK_I18N_CATALOGUE_DIR;
}

inline std::string cataloguePath(AppLocale locale) {
    return catalogueDirectory() + "/" + languageCode(locale).toStdString() + ".json";
}

inline nlohmann::ordered_json readCatalogue(AppLocale locale) {
    std::ifstream in(cataloguePath(locale));
    return nlohmann::ordered_json::parse(in);
}

// {"common.ok": "OK", ...} in catalogue order.
inline void flattenCatalogue(const nlohmann::ordered_json& tree, const std::string& prefix,
                             std::vector<std::pair<std::string, std::string>>& out) {
    for (const auto& [name, value] : tree.items()) {
        if (value.is_object()) {
            flattenCatalogue(value, prefix + name + ".", out);
        } else {
            // get throws when the value is not a string, so a number in a catalogue ends the
            // reading instead of being converted.
            out.emplace_back(prefix + name, value.get<std::string>());
        }
    }
}

inline std::vector<std::pair<std::string, std::string>> flatCatalogue(AppLocale locale) {
    std::vector<std::pair<std::string, std::string>> out;
    flattenCatalogue(readCatalogue(locale), "", out);
    return out;
}

}  // namespace drevik::i18n::test
