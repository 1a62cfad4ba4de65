/*
 * Holds the fixed table of cities from which NodeNetwork builds its nodes, and hands it out as a
 * read-only view. The order of the rows is part of the data: NodeNetwork numbers the nodes while
 * walking the table, and that number selects each node's hash, id and address. Inserting, removing
 * or reordering rows, or changing a node count, therefore changes the nodes that come after, while
 * rows added at the end leave the hashes and addresses of the earlier ones alone.
 */
#include "sim/network/CityCatalogue.h"

#include <array>

namespace drevik::sim {

namespace {
// NodeNetwork groups nodes by comparing these texts when it makes sure that each continent has
// every role. Sharing one constant per continent keeps a misspelt row from forming a continent of
// its own.
constexpr const char* kEurope = "Europe";
constexpr const char* kAsia = "Asia";
constexpr const char* kNorthAmerica = "North America";
constexpr const char* kSouthAmerica = "South America";
constexpr const char* kAfrica = "Africa";
constexpr const char* kOceania = "Oceania";

// The array takes its size from the rows, so a new city needs no count to be adjusted. Each row
// gives name, country, continent, latitude, longitude and number of nodes; south and west are
// negative, as for Sao Paulo with -23.551 and -46.633. Swapped coordinates would still compile.
// The node counts add up to 128 and have to stay within the 735 addresses that NodeNetwork
// prepares, because it takes one per node without checking. A count of 0 would keep a city in the
// table without giving it a node.
constexpr std::array kCities = {
    City{"Frankfurt", "Germany", kEurope, 50.110, 8.682, 4},
    City{"Berlin", "Germany", kEurope, 52.520, 13.405, 2},
    City{"Munich", "Germany", kEurope, 48.137, 11.575, 1},
    City{"Paris", "France", kEurope, 48.857, 2.352, 3},
    City{"Marseille", "France", kEurope, 43.297, 5.370, 2},
    City{"London", "United Kingdom", kEurope, 51.507, -0.128, 4},
    City{"Manchester", "United Kingdom", kEurope, 53.481, -2.243, 1},
    City{"Amsterdam", "Netherlands", kEurope, 52.370, 4.895, 4},
    City{"Zurich", "Switzerland", kEurope, 47.377, 8.541, 2},
    City{"Geneva", "Switzerland", kEurope, 46.204, 6.143, 1},
    City{"Stockholm", "Sweden", kEurope, 59.329, 18.069, 2},
    City{"Oslo", "Norway", kEurope, 59.914, 10.752, 1},
    City{"Helsinki", "Finland", kEurope, 60.170, 24.938, 2},
    City{"Reykjavik", "Iceland", kEurope, 64.147, -21.942, 2},
    City{"Madrid", "Spain", kEurope, 40.417, -3.704, 2},
    City{"Barcelona", "Spain", kEurope, 41.387, 2.170, 1},
    City{"Milan", "Italy", kEurope, 45.464, 9.190, 2},
    City{"Rome", "Italy", kEurope, 41.903, 12.496, 1},
    City{"Warsaw", "Poland", kEurope, 52.230, 21.012, 2},
    City{"Vienna", "Austria", kEurope, 48.208, 16.373, 2},
    City{"Prague", "Czechia", kEurope, 50.076, 14.438, 1},
    City{"Bucharest", "Romania", kEurope, 44.427, 26.103, 2},
    City{"Dublin", "Ireland", kEurope, 53.350, -6.260, 2},
    City{"Lisbon", "Portugal", kEurope, 38.722, -9.139, 1},
    City{"Tallinn", "Estonia", kEurope, 59.437, 24.754, 1},
    City{"Istanbul", "Turkey", kEurope, 41.008, 28.978, 2},
    City{"New York", "United States", kNorthAmerica, 40.713, -74.006, 3},
    City{"Ashburn", "United States", kNorthAmerica, 39.044, -77.487, 3},
    City{"Chicago", "United States", kNorthAmerica, 41.878, -87.630, 2},
    City{"Dallas", "United States", kNorthAmerica, 32.777, -96.797, 2},
    City{"Los Angeles", "United States", kNorthAmerica, 34.052, -118.244, 2},
    City{"Seattle", "United States", kNorthAmerica, 47.606, -122.332, 1},
    City{"Miami", "United States", kNorthAmerica, 25.762, -80.192, 1},
    City{"Toronto", "Canada", kNorthAmerica, 43.653, -79.383, 2},
    City{"Montreal", "Canada", kNorthAmerica, 45.502, -73.567, 2},
    City{"Vancouver", "Canada", kNorthAmerica, 49.283, -123.121, 1},
    City{"Mexico City", "Mexico", kNorthAmerica, 19.433, -99.133, 2},
    City{"Monterrey", "Mexico", kNorthAmerica, 25.687, -100.316, 1},
    City{"Panama City", "Panama", kNorthAmerica, 8.983, -79.517, 1},
    City{"Sao Paulo", "Brazil", kSouthAmerica, -23.551, -46.633, 3},
    City{"Rio de Janeiro", "Brazil", kSouthAmerica, -22.907, -43.173, 1},
    City{"Fortaleza", "Brazil", kSouthAmerica, -3.732, -38.527, 1},
    City{"Buenos Aires", "Argentina", kSouthAmerica, -34.604, -58.382, 2},
    City{"Santiago", "Chile", kSouthAmerica, -33.449, -70.669, 2},
    City{"Bogota", "Colombia", kSouthAmerica, 4.711, -74.072, 1},
    City{"Lima", "Peru", kSouthAmerica, -12.046, -77.043, 1},
    City{"Johannesburg", "South Africa", kAfrica, -26.204, 28.047, 2},
    City{"Cape Town", "South Africa", kAfrica, -33.925, 18.424, 2},
    City{"Lagos", "Nigeria", kAfrica, 6.524, 3.379, 2},
    City{"Nairobi", "Kenya", kAfrica, -1.292, 36.822, 2},
    City{"Cairo", "Egypt", kAfrica, 30.044, 31.236, 1},
    City{"Casablanca", "Morocco", kAfrica, 33.573, -7.590, 1},
    City{"Accra", "Ghana", kAfrica, 5.603, -0.187, 1},
    City{"Tokyo", "Japan", kAsia, 35.676, 139.650, 3},
    City{"Osaka", "Japan", kAsia, 34.694, 135.502, 1},
    City{"Singapore", "Singapore", kAsia, 1.352, 103.820, 4},
    City{"Mumbai", "India", kAsia, 19.076, 72.878, 2},
    City{"Bangalore", "India", kAsia, 12.972, 77.595, 1},
    City{"New Delhi", "India", kAsia, 28.614, 77.209, 1},
    City{"Seoul", "South Korea", kAsia, 37.567, 126.978, 2},
    City{"Hong Kong", "Hong Kong", kAsia, 22.320, 114.169, 2},
    City{"Taipei", "Taiwan", kAsia, 25.033, 121.565, 1},
    City{"Dubai", "United Arab Emirates", kAsia, 25.205, 55.271, 2},
    City{"Tel Aviv", "Israel", kAsia, 32.085, 34.782, 1},
    City{"Jakarta", "Indonesia", kAsia, -6.209, 106.846, 1},
    City{"Bangkok", "Thailand", kAsia, 13.756, 100.502, 1},
    City{"Kuala Lumpur", "Malaysia", kAsia, 3.139, 101.687, 1},
    City{"Ho Chi Minh City", "Vietnam", kAsia, 10.823, 106.630, 1},
    City{"Sydney", "Australia", kOceania, -33.869, 151.209, 3},
    City{"Melbourne", "Australia", kOceania, -37.814, 144.963, 2},
    City{"Perth", "Australia", kOceania, -31.951, 115.861, 1},
    City{"Auckland", "New Zealand", kOceania, -36.849, 174.763, 2},
    City{"Wellington", "New Zealand", kOceania, -41.286, 174.776, 1},
};
}  // namespace

// The view points into a constant with static lifetime, and so do the texts in its rows. Callers
// may keep either for as long as the program runs, without copying.
std::span<const City> CityCatalogue::cities() {
    return kCities;
}

}  // namespace drevik::sim
