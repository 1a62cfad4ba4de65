/*
 * Turns the text of one outline step into a MapInstruction: the first character picks the command
 * and the first comma splits the point, so "m0.25,0.5" gives MoveTo with x 0.25 and y 0.5.
 */
#include "components/map/MapInstruction.h"

#include "components/map/MapFormatError.h"
#include "components/map/ParseDouble.h"

namespace drevik::map {

std::optional<MapInstruction> MapInstruction::parse(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const char command = text.front();
    // Text after the c is ignored, and x and y stay 0.
    if (command == 'c') {
        return MapInstruction{.kind = Kind::Close};
    }
    if (command != 'm' && command != 'l') {
        return std::nullopt;
    }
    const auto point = text.substr(1);
    const auto comma = point.find(',');
    if (comma == std::string_view::npos) {
        throw MapFormatError("Invalid double");
    }
    return MapInstruction{.kind = command == 'm' ? Kind::MoveTo : Kind::LineTo,
                          .x = parseDouble(point.substr(0, comma)),
                          .y = parseDouble(point.substr(comma + 1))};
}

}  // namespace drevik::map
