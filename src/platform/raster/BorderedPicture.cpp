/*
 * Copies pixels into a bordered picture and finds its largest opaque rectangle on demand. Building
 * notes whether all alphas are 255, which lets the search answer at once. The search result is
 * cached until the next build.
 */
#include "platform/raster/BorderedPicture.h"

#include <algorithm>

namespace vosk {

void TBorderedPicture::Build(const uint8_t* rgba, int stride, int w, int h)
{
    Width = std::max(0, w);
    Height = std::max(0, h);
    // The cached rectangle belongs to the old pixels.
    m_solidFound = false;
    const int bw = Width + 2;
    Pixels.assign(size_t(bw) * size_t(Height + 2), 0);
    Opaque = true;
    if (Width == 0 || Height == 0)
        return;
    for (int y = -1; y <= Height; ++y) {
        // Clamping makes the border: y = -1 reads row 0 and y = Height reads the last row, as x
        // does for columns.
        const uint8_t* row = rgba + size_t(std::clamp(y, 0, Height - 1)) * size_t(stride) * 4;
        uint32_t* out = &Pixels[size_t(y + 1) * size_t(bw)];
        for (int x = -1; x <= Width; ++x) {
            const uint8_t* q = row + size_t(std::clamp(x, 0, Width - 1)) * 4;
            const uint32_t p = (uint32_t(q[3]) << 24) | (uint32_t(q[0]) << 16) | (uint32_t(q[1]) << 8) | q[2];
            if (q[3] != 0xFFu)
                Opaque = false;
            out[x + 1] = p;
        }
    }
}

// The largest all-opaque rectangle, row by row: each column's run of opaque pixels ending on
// the row is a bar, and the largest rectangle under the bars is found with a stack of them.
const TSolidRect& TBorderedPicture::Solid() const
{
    if (m_solidFound)
        return m_solid;
    m_solidFound = true;
    m_solid = TSolidRect {};
    if (Opaque || Width == 0 || Height == 0 || !Whole()) {
        if (Opaque)
            m_solid = TSolidRect { 0, 0, Width, Height };
        return m_solid;
    }
    std::vector<int> bars(size_t(Width) + 1, 0), stack;
    stack.reserve(size_t(Width) + 1);
    int64_t best = 0;
    for (int y = 0; y < Height; ++y) {
        const uint32_t* row = &Pixels[size_t(y + 1) * size_t(Stride()) + 1];
        for (int x = 0; x < Width; ++x)
            bars[size_t(x)] = (row[x] >> 24) == 0xFFu ? bars[size_t(x)] + 1 : 0;
        stack.clear();
        for (int x = 0; x <= Width; ++x) { // bars[Width] stays 0 and empties the stack
            // With bars 2, 3, 1, reaching the 1 closes the 3 (column 1, area 3), then the 2
            // (columns 0 and 1, area 4). Among equal bars the later pops the earlier, but its left
            // edge still reaches back over it.
            while (!stack.empty() && bars[size_t(stack.back())] >= bars[size_t(x)]) {
                const int height = bars[size_t(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                // Strictly greater, so the first of equal areas is kept.
                if (int64_t(height) * (x - left) > best) {
                    best = int64_t(height) * (x - left);
                    m_solid = TSolidRect { left, y - height + 1, x - left, height };
                }
            }
            stack.push_back(x);
        }
    }
    return m_solid;
}

} // namespace vosk
