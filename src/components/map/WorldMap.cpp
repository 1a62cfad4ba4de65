/*
 * Decodes the JSON text of a map into a WorldMap. Small helpers each fetch one key and check its
 * type, country builds one outline, and decode assembles the whole. The first value that fails a
 * check throws, so a caller never receives a partly filled map.
 */
#include "components/map/WorldMap.h"

#include <nlohmann/json.hpp>

#include "components/map/MapFormatError.h"
#include "components/map/ParseDouble.h"

namespace drevik::map {

namespace {

using Json = nlohmann::json;

// The result refers into the parsed document, which must outlive it. Keys are reused by level: "i"
// is the list of countries at the root but the list of drawing steps inside a country.
const Json& member(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) {
        throw MapFormatError(std::string("Missing map key \"") + key + "\"");
    }
    return object.at(key);
}

QString text(const Json& object, const char* key) {
    const auto& value = member(object, key);
    if (!value.is_string()) {
        throw MapFormatError(std::string("Map key \"") + key + "\" is not a string");
    }
    return QString::fromStdString(value.get<std::string>());
}

// The size may be written as a number or as its text; both are read through the same parser.
double number(const Json& object, const char* key) {
    const auto& value = member(object, key);
    if (value.is_string()) {
        return parseDouble(value.get<std::string>());
    }
    if (value.is_number()) {
        return value.get<double>();
    }
    // Null, booleans, lists and objects end here, with the same message as number text that cannot
    // be parsed.
    throw MapFormatError("Invalid double");
}

SimpleMapInstruction country(const Json& entry) {
    SimpleMapInstruction result{
        .name = text(entry, "n"), .code = text(entry, "u"), .instructions = {}};
    const auto& steps = member(entry, "i");
    if (!steps.is_array()) {
        throw MapFormatError("Map key \"i\" is not a list");
    }
    result.instructions.reserve(steps.size());
    for (const auto& step : steps) {
        if (!step.is_string()) {
            throw MapFormatError("A drawing instruction is not a string");
        }
        // A step for which parse returns no instruction is skipped, and the rest of the outline is
        // kept.
        if (auto instruction = MapInstruction::parse(step.get_ref<const std::string&>())) {
            result.instructions.push_back(*instruction);
        }
    }
    return result;
}

}  // namespace

WorldMap WorldMap::decode(std::string_view json) {
    // With exceptions turned off, a syntax error gives a discarded value, so callers see a
    // MapFormatError and not the library's own exception type.
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded()) {
        throw MapFormatError("The map is not valid JSON");
    }
    const auto& bounds = member(root, "g");
    // Braced initialisers run in the order written, so when several keys are bad, the first one in
    // this list is reported.
    WorldMap map{.name = text(root, "n"),
                 .source = text(root, "u"),
                 .width = number(root, "w"),
                 .height = number(root, "h"),
                 .topLeft = LatLong::fromLongitudeLatitude(text(bounds, "a").toStdString()),
                 .bottomRight = LatLong::fromLongitudeLatitude(text(bounds, "b").toStdString()),
                 .countries = {}};
    const auto& entries = member(root, "i");
    if (!entries.is_array()) {
        throw MapFormatError("Map key \"i\" is not a list");
    }
    map.countries.reserve(entries.size());
    for (const auto& entry : entries) {
        map.countries.push_back(country(entry));
    }
    return map;
}

}  // namespace drevik::map
