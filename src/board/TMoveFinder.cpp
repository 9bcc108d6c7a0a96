/*
 * Finds a swap that makes a line by trying neighbouring pairs on the live Board. Find walks the
 * cells, MakesLine swaps two kinds for a moment, and LineThrough counts equal neighbours around
 * each.
 */
#include "board/TMoveFinder.h"

#include <utility>

#include "board/Board.h"

namespace vosk {

namespace {

int KindAt(int x, int y)
{
    // The -1 also ends the counting loops at the board's edge or at a removed cell.
    if (x < 0 || x > 7 || y < 0 || y > 7 || Board[x][y].Removed)
        return -1;
    return Board[x][y].Kind;
}

// Whether (x, y) lies in a run of three or more in its row or its column.
bool LineThrough(int x, int y)
{
    const int kind = KindAt(x, y);
    if (kind < 0)
        return false;
    int across = 1, down = 1;
    for (int i = x - 1; KindAt(i, y) == kind; --i)
        ++across;
    for (int i = x + 1; KindAt(i, y) == kind; ++i)
        ++across;
    for (int j = y - 1; KindAt(x, j) == kind; --j)
        ++down;
    for (int j = y + 1; KindAt(x, j) == kind; ++j)
        ++down;
    return across >= 3 || down >= 3;
}

} // namespace

bool TMoveFinder::MakesLine(int x1, int y1, int x2, int y2)
{
    if (KindAt(x1, y1) < 0 || KindAt(x2, y2) < 0)
        return false;
    // Just the kinds are exchanged, and they must be swapped back before returning, or the search
    // would alter the game.
    std::swap(Board[x1][y1].Kind, Board[x2][y2].Kind);
    const bool line = LineThrough(x1, y1) || LineThrough(x2, y2);
    std::swap(Board[x1][y1].Kind, Board[x2][y2].Kind);
    return line;
}

bool TMoveFinder::Find(TMove& move)
{
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            // Right and lower neighbours suffice, since a swap is the same from either side.
            if (x < 7 && MakesLine(x, y, x + 1, y)) {
                move = { x, y, x + 1, y };
                return true;
            }
            if (y < 7 && MakesLine(x, y, x, y + 1)) {
                move = { x, y, x, y + 1 };
                return true;
            }
        }
    return false;
}

} // namespace vosk
