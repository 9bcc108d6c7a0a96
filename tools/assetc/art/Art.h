#pragma once

#include <vector>

#include <cairo.h>

#include "assetc/ArtPicture.h"

// The drawing functions the themes share: the help pages and the preview draw the real pieces
// and icons through these, never copies of them.
namespace vosk::assets::art {

constexpr int kPieceSize = 44;
constexpr int kPieceKinds = 16;
// The bonus picture reaches past its cell: its badge sits on the piece's lower right corner.
constexpr int kBonusSize = 60;
constexpr int kBonusKinds = 9;  // codes 1 to 9
constexpr int kAnimFrames = 8;

// A piece of kind 0 to 15, pattern 0 (resting) to 7, in a 44 x 44 box at the origin.
void DrawPiece(cairo_t* cr, int kind, int pattern);
// The frame that patterns 1 to 7 of every piece carry, drawn over the piece.
void DrawSelectionFrame(cairo_t* cr, int pattern);
const char* PieceName(int kind);
// A bonus icon of code 1 to 9 in a kBonusSize box at the origin, placed as the game places it
// on its piece: a badge on the piece's lower right corner.
void DrawBonus(cairo_t* cr, int code, int pattern);
const char* BonusName(int code);
// The floor tile of a stage (0 to 3), the cell's 44 x 44 square at the origin.
void DrawFloorTile(cairo_t* cr, int stage);
// One cell of the board's grid, the cell's 44 x 44 square at the origin; the cells alternate
// by parity ((x + y) % 2).
void DrawBoardCell(cairo_t* cr, int parity);
// The part of the ship won back in a level target ("stage_index"), in a box of w x h.
void DrawShipPart(cairo_t* cr, int stage, int index, double w, double h, int pattern);

void AddPieces(std::vector<ArtPicture>& out);
void AddBonuses(std::vector<ArtPicture>& out);
void AddPanels(std::vector<ArtPicture>& out);
void AddCharacters(std::vector<ArtPicture>& out);
void AddScenery(std::vector<ArtPicture>& out);
void AddTargets(std::vector<ArtPicture>& out);
void AddStory(std::vector<ArtPicture>& out);
void AddHelp(std::vector<ArtPicture>& out);
void AddInterface(std::vector<ArtPicture>& out);

} // namespace vosk::assets::art
