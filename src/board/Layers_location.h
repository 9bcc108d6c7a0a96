#pragma once

#include <array>
#include <cstdint>

namespace vosk {

// Per level (1 to 16), per cell [x][y]: 1 where the level starts with a layer under the cell.
using TLayerLayout = std::array<std::array<uint8_t, 8>, 8>;
using TLayerLayouts = std::array<TLayerLayout, 17>; // index 0 unused, all zero

struct TLayerSeed {
    uint8_t X, Y;
};

// Level L's seed: its pattern is level L - 1's plus the seed's four mirror images about both
// middle lines of the board.
extern const std::array<TLayerSeed, 16> LayerSeeds;
extern const TLayerLayouts LayerLayouts;

} // namespace vosk
