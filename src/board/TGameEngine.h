#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/TMatchNode.h"
#include "platform/TAsphyreCanvas.h"
#include "platform/TSpriteEngine.h"

namespace vosk {

class TAsphyreFonts;

// The game's sprite engine: owns every sprite and carries the board's match-3 rules. The rule
// steps only set cell fields and the flags below; the piece sprites carry the changes out in
// their next move.
class TGameEngine : public TSpriteEngine {
public:
    TGameEngine();
    ~TGameEngine() override;

    uint8_t SwapArrived = 0; // pieces of the current swap that reached their target cell
    uint8_t SavedKind = 0;   // the target cell's Kind, saved by the first piece to arrive
    uint8_t SavedBonus = 0;
    uint8_t BonusCount = 0;  // bonuses riding on pieces
    uint8_t ClickedX = 0, ClickedY = 0;   // the cell clicked second
    uint8_t SelectedX = 0, SelectedY = 0; // the cell selected first
    uint8_t ClickedDir = 0, SelectedDir = 0;
    uint8_t SelectState = 0; // 0 nothing, 1 one cell selected, 2 swap requested
    uint8_t SwapDir = 0;
    uint8_t SkipFailCheck = 0;
    uint8_t CheckLinesRequest = 0;
    TMatchNode* MatchList = nullptr;
    std::array<uint8_t, 8> NewPieces {};
    uint8_t SettleRequest = 0;
    uint16_t Falling = 0;
    uint16_t RemovedCount = 0;
    uint8_t TimeOut = 0;
    uint8_t LevelDone = 0;
    uint8_t RefillPending = 0;
    // A line has just cleared the level's last layer. LevelDone follows only once the pieces
    // have settled; from this line on the level is won and its board is out of play.
    uint8_t LastLayerCleared = 0;

    // Fonts for the heads-up display (the main form's); without them the texts are skipped.
    TAsphyreFonts* Fonts = nullptr;
    // When set, every sound the rules and the layers play is appended (for tests).
    std::vector<std::string>* SoundRecorder = nullptr;

    void FillBoard();
    bool IsBusy() const;
    // Won: the last layer is cleared, or the refill found nothing left to clear.
    bool LevelWon() const { return LastLayerCleared || LevelDone; }
    // Whether a click may select a piece or start a swap: the board is still and in play.
    bool TakesClicks() const { return !IsBusy() && !LevelWon() && !TimeOut; }
    bool FindSelected(uint8_t& x, uint8_t& y) const;
    static bool GetSwapDirection(int x1, int y1, int x2, int y2, uint8_t& dir);
    void Reshuffle();
    static TPoint2 CellToScreen(int x, int y)
    {
        return { float(x * 44 + 222), float(y * 44 + 138) };
    }

    // Rule steps, once per tick of a running level in this order.
    void CheckSwapDone();
    bool CheckLines();
    void DropPieces();
    void SettlePieces();
    void Refill();

    void AddMatch(int x, int y);
    void ClearLayerAt(int x, int y);
    void BlastCell(int x, int y);
    void BlastColumn(int x);
    void BlastRow(int y);
    void BlastKind(int kind);
    void BlastRandom();

    // Draws every sprite, then the heads-up display of the current screen.
    void DrawHud();

    // "m:ss" of a number of seconds.
    static std::string TimeText(int32_t seconds);

    // Resets every flag the level screen and the mix button reset.
    void ClearStepFlags();
    // Forgets the selection and every trace of a swap: a new level starts with none, however
    // the last one ended.
    void ClearSwapState();

    // Plays a named sound effect through the main form (and records it when asked).
    void PlayEffect(const char* name);
    // Adds points to the score store.
    static void AddScore(int32_t points);
    // Starts a particle effect by template name at a point; nothing without a manager.
    static void SpawnEffect(const char* templateName, float x, float y);

private:
    void RemoveMatchedCell(int x, int y);
    void ApplyBonus(int x, int y, uint8_t bonus);
    void Explode(int x, int y, const char* templateName);
    uint8_t PickFillKind(int x, int y, int& repick);
    void ReleaseMatchList();
    void DropBonusOfNewPiece(int x, int y);

    // The match list's nodes come from a fixed pool: a check pushes at most 64 column and
    // 64 row cells, and the pool keeps the frame loop free of allocations.
    std::array<TMatchNode, 128> m_nodePool {};
    TMatchNode* m_freeNodes = nullptr;
};

} // namespace vosk
