#include "platform/AddRow.h"

#include <algorithm>

namespace vosk {

void AddRow(uint32_t* target, const uint32_t* source, int count, uint32_t tint)
{
    const uint32_t tr = tint & 0xFFu, tg = (tint >> 8) & 0xFFu, tb = (tint >> 16) & 0xFFu, ta = tint >> 24;
    for (int i = 0; i < count; ++i) {
        const uint32_t s = source[i];
        const uint32_t a = (s >> 24) * ta / 255;
        if (a == 0)
            continue; // most of a glow's square
        auto add = [a](uint32_t cs, uint32_t t, uint32_t cd) { return std::min(255u, cd + (cs * t / 255) * a / 255); };
        const uint32_t d = target[i];
        target[i] = (d & 0xFF000000u) | (add((s >> 16) & 0xFFu, tr, (d >> 16) & 0xFFu) << 16)
            | (add((s >> 8) & 0xFFu, tg, (d >> 8) & 0xFFu) << 8) | add(s & 0xFFu, tb, d & 0xFFu);
    }
}

} // namespace vosk
