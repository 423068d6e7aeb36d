// The benchmarks' file of many small paths: N two-anchor paths (`<path d="M x y L x2 y2"/>`, one a
// line each) at whole coordinates on a square page, the same for every run (a fixed seed).
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace bench {

inline constexpr int kManyPathsPageSide = 1000;  // pixels
inline constexpr int kManyPathsSeed = 1;

inline std::string ManyPathsSvg(std::int64_t paths) {
    std::mt19937 random(kManyPathsSeed);
    std::uniform_int_distribution<int> coordinate(0, kManyPathsPageSide - 1);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kManyPathsPageSide) +
                      "\" height=\"" + std::to_string(kManyPathsPageSide) + "\">\n";
    for (std::int64_t i = 0; i < paths; ++i) {
        const int x = coordinate(random), y = coordinate(random);
        svg += "<path d=\"M" + std::to_string(x) + " " + std::to_string(y) + " L" + std::to_string(x + 3) + " " +
               std::to_string(y + 2) + "\"/>\n";
    }
    return svg + "</svg>\n";
}

}  // namespace bench
