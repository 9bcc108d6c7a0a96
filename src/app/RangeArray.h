#pragma once

#include <array>
#include <cstdlib>

#include "platform/Diagnostics.h"

namespace vosk {

// A fixed array indexed Lo..Hi, so tables keep the game's own numbering (levels 1 to 16,
// score rows 1 to 10, difficulty columns 1 to 3). An index outside the range is a bug and
// stops the program with a message rather than reading a neighbour's memory.
template<typename T, int Lo, int Hi>
struct TRangeArray {
    static_assert(Hi >= Lo);
    std::array<T, Hi - Lo + 1> Items {};

    static constexpr int Low() { return Lo; }
    static constexpr int High() { return Hi; }

    T& operator[](int index)
    {
        Check(index);
        return Items[index - Lo];
    }
    const T& operator[](int index) const
    {
        Check(index);
        return Items[index - Lo];
    }
    auto begin() { return Items.begin(); }
    auto end() { return Items.end(); }
    auto begin() const { return Items.begin(); }
    auto end() const { return Items.end(); }

private:
    static void Check(int index)
    {
        if (index < Lo || index > Hi) {
            ReportProblem("index %d outside %d..%d", index, Lo, Hi);
            std::abort();
        }
    }
};

} // namespace vosk
