#pragma once

namespace vosk {

// Looks for a swap of two neighbouring pieces that makes a line on the current Board. The
// game itself never asks (a stuck board waits for the mix button); the harness's bot and the
// benchmarks play with it.
class TMoveFinder {
public:
    struct TMove {
        int X1, Y1; // the cell to select first
        int X2, Y2; // its neighbour to click second
    };

    // The first such swap, scanning x then y, right neighbours before lower ones; false when
    // the board offers none. Removed cells take part in no line.
    static bool Find(TMove& move);
    // Whether swapping the two cells makes a line through either of them.
    static bool MakesLine(int x1, int y1, int x2, int y2);
};

} // namespace vosk
