#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/raster/LargePageAllocator.h"

using namespace vosk;

// Blocks either side of the huge-page size, grown past it and back: a large block must start on
// a huge page and be freed the way it was taken (the sanitiser build checks the pairing).
TEST(LargePageAllocator, LargeBlocksStartOnAHugePageAndEveryBlockIsFreedAsTaken)
{
    constexpr size_t huge = TLargePageAllocator<uint32_t>::Huge;
    std::vector<uint32_t, TLargePageAllocator<uint32_t>> pixels;
    for (const size_t bytes : { size_t(64), huge - 4, huge, huge * 3 + 12, size_t(1200 * 1200 * 4) }) {
        pixels.assign(bytes / 4, 0xFF102030u);
        ASSERT_EQ(pixels.size(), bytes / 4);
        if (pixels.capacity() * 4 >= huge) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(pixels.data()) % huge, 0u) << bytes;
        }
        pixels.back() = 7;
        EXPECT_EQ(pixels.front(), 0xFF102030u) << bytes;
        EXPECT_EQ(pixels.back(), 7u) << bytes;
        pixels.shrink_to_fit();
    }
}
