#pragma once

#include <span>

namespace drevik::sim {

// A city that hosts nodes of the network, at its real coordinates.
struct City {
    const char* name;
    const char* country;
    const char* continent;
    double lat;
    double lng;
    int nodes;  // how many nodes the city hosts
};

// The cities of the simulated network, on every inhabited continent.
class CityCatalogue {
public:
    static std::span<const City> cities();
};

}  // namespace drevik::sim
