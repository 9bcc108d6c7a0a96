/*
 * Storage for the two board grids, which share one index order.
 */
#include "board/Board.h"

#include "board/TLayer.h"

namespace vosk {

TBoardCell Board[8][8];
SpriteRef<TLayer> LayerSprites[8][8];

} // namespace vosk
