#pragma once

#include <string_view>

namespace drevik::map {

// The whole text as a finite decimal number; throws MapFormatError("Invalid double") otherwise.
double parseDouble(std::string_view text);

}  // namespace drevik::map
