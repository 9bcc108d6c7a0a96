#pragma once

#include "board/TBoardCell.h"
#include "platform/SpriteRef.h"

namespace vosk {

class TLayer;

// The 8 x 8 board, indexed [x][y]: x the column from the left, y the row from the top.
extern TBoardCell Board[8][8];

// The layer sprite under each cell; meaningful only while the cell's HasLayer is set.
extern SpriteRef<TLayer> LayerSprites[8][8];

} // namespace vosk
