#pragma once

#include <optional>
#include <string_view>

namespace drevik::map {

// One drawing step of a country outline, with the point as a share (0..1) of the map's width and
// height.
struct MapInstruction {
    enum class Kind { MoveTo, LineTo, Close };

    Kind kind = Kind::Close;
    double x = 0.0;
    double y = 0.0;

    // Reads "m<x>,<y>", "l<x>,<y>" or "c". Unknown command letters give nothing; unreadable
    // numbers throw MapFormatError("Invalid double").
    static std::optional<MapInstruction> parse(std::string_view text);

    friend bool operator==(const MapInstruction&, const MapInstruction&) = default;
};

}  // namespace drevik::map
