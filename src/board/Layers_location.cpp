#include "board/Layers_location.h"

namespace vosk {

namespace {

// Together the seeds cover the top-left quarter once, so level 16 has a layer under every cell.
constexpr std::array<TLayerSeed, 16> Seeds { {
    { 2, 2 }, { 3, 3 }, { 1, 1 }, { 1, 3 }, { 3, 1 }, { 0, 0 }, { 0, 3 }, { 3, 0 },
    { 2, 3 }, { 3, 2 }, { 2, 1 }, { 1, 2 }, { 2, 0 }, { 0, 2 }, { 1, 0 }, { 0, 1 },
} };

constexpr TLayerLayouts Build()
{
    TLayerLayouts layouts {};
    TLayerLayout current {};
    for (int level = 1; level <= 16; ++level) {
        const int a = Seeds[level - 1].X, b = Seeds[level - 1].Y;
        current[a][b] = 1;
        current[a][7 - b] = 1;
        current[7 - a][b] = 1;
        current[7 - a][7 - b] = 1;
        layouts[level] = current;
    }
    return layouts;
}

} // namespace

const std::array<TLayerSeed, 16> LayerSeeds = Seeds;
const TLayerLayouts LayerLayouts = Build();

} // namespace vosk
