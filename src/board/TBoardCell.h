#pragma once

#include <cstdint>

namespace vosk {

// Piece movement directions of TBoardCell::MoveDir.
enum : uint8_t { mdNone = 0, mdUp = 1, mdDown = 2, mdLeft = 3, mdRight = 4, mdFall = 5 };

// Bonus codes of TBoardCell::BonusKind.
enum : uint8_t {
    bkNone = 0, bkClock = 1, bkMoney = 2, bkDinamit = 3, bkStar = 4, bkFlash = 5,
    bkEnergyBall = 6, bkX2 = 7, bkRainbow = 8, bkMix = 9
};

// One cell of the board: the piece standing on it, the layer under it and how the piece moves.
// The piece sprite (TUnit) acts on these fields in its next move; the engine's rule steps only
// write them.
struct TBoardCell {
    uint8_t Removed = 0;    // the piece was taken off; its sprite dies when it sees this
    uint8_t ScaleCount = 0; // size in thirtieths, 30 = full size
    uint8_t Growing = 0;
    uint8_t Shrinking = 0;
    uint8_t Kind = 0;       // 0 to 15
    uint8_t HasLayer = 0;
    uint8_t FallRows = 0;
    uint8_t MoveDir = mdNone;
    uint8_t BonusKind = bkNone;
    uint8_t Selected = 0;
    uint8_t Hovered = 0;
    float Speed = 2.0f;     // pixels per tick
    float Accel = 0.3f;     // added to Speed after each falling tick
};

} // namespace vosk
