/*
 * Runs the rules of the board: fills it, finds lines of three or more, removes them with their
 * layers and bonuses, drops what is left, refills the gaps and draws the score, level and time.
 * The steps talk through flags: two swap arrivals request a check, a removal raises RemovedCount,
 * DropPieces and SettlePieces lead to RefillPending, and Refill requests the next check, so chains
 * go on until no line is found. Board holds the state shared with the piece sprites, which carry
 * out the movement written there. Matched cells wait in a list whose nodes come from a fixed pool.
 */
#include "board/TGameEngine.h"

#include <cmath>
#include <cstdio>

#include "app/LevelInfo.h"
#include "app/Random.h"
#include "app/TForm1.h"
#include "board/Board.h"
#include "board/Layers_location.h"
#include "board/TBonus.h"
#include "board/TCosmos.h"
#include "board/TElement.h"
#include "board/THelpWnd.h"
#include "board/TLayer.h"
#include "board/TLevelTarget.h"
#include "board/TMoodBand.h"
#include "board/TPanel.h"
#include "board/TSpeechPicture.h"
#include "board/TUnit.h"
#include "board/TVosk.h"
#include "board/Tmonster.h"
#include "particles/TXParticleManager.h"
#include "platform/TAsphyreFonts.h"
#include "platform/TAsphyreImages.h"
#include "screens/GameState.h"


namespace vosk {

namespace {

TLevelInfo* CurrentRecord()
{
    // Records start at index 1. Outside the range the result is null, and callers then skip the
    // time and layer counters instead of touching a foreign record.
    return CurrentLevel >= 1 && CurrentLevel <= LevelCount ? &Levels[CurrentLevel] : nullptr;
}

bool InGrid(int x, int y)
{
    return x >= 0 && x <= 7 && y >= 0 && y <= 7;
}

// The kind the fill may not use on (x, y): it would complete three with the two cells before
// it in the column or in the row.
bool CompletesLine(int x, int y, uint8_t kind)
{
    // Looking back is enough because the fills run by rising x and y; the cells further on may
    // still hold kinds of the previous board.
    if (y >= 2 && Board[x][y - 1].Kind == kind && Board[x][y - 2].Kind == kind)
        return true;
    if (x >= 2 && Board[x - 1][y].Kind == kind && Board[x - 2][y].Kind == kind)
        return true;
    return false;
}

constexpr TColor HudColor = 0xFF0000FF;

void DrawCentred(TAsphyreCanvas& canvas, TAsphyreFont* font, const char* text, float centreX, float y)
{
    if (!font)
        return;
    // Half the text width is taken off, so centreX is the middle of the text, while y is passed on
    // unchanged.
    font->TextOut(canvas, text, centreX - font->TextWidth(text) / 2, y, HudColor, HudColor);
}

} // namespace

// Chains the whole pool into the free list, the last node ending it with null, so a line check
// takes and returns nodes without allocating.
TGameEngine::TGameEngine()
{
    for (size_t i = 0; i < m_nodePool.size(); ++i)
        m_nodePool[i].Next = i + 1 < m_nodePool.size() ? &m_nodePool[i + 1] : nullptr;
    m_freeNodes = &m_nodePool[0];
    if (Form1)
        Form1->SetScore(0);
}

TGameEngine::~TGameEngine()
{
    ReleaseMatchList();
    Clear();
    // The global references look their sprites up through this engine; none may outlive it.
    for (auto& column : LayerSprites)
        for (auto& layer : column)
            layer.Reset();
    Hero.Reset();
    Monster.Reset();
    BoardPanel.Reset();
    UpPanel.Reset();
    DownPanel.Reset();
    LevelTargetSprite.Reset();
    Cosmos.Reset();
    SpeechPicture.Reset();
    HelpWnd.Reset();
    // This reference lives in the form, not among the board's globals, and the form may already be
    // gone when the engine dies.
    if (Form1)
        Form1->MapElement.Reset();
}

void TGameEngine::PlayEffect(const char* name)
{
    // Recorded before the form is looked at, so the name is noted even when there is no form to
    // play it.
    if (SoundRecorder)
        SoundRecorder->emplace_back(name);
    if (Form1)
        Form1->PlaySound(name);
}

void TGameEngine::AddScore(int32_t points)
{
    // The form owns the score, so adding is a read followed by a write; without a form the points
    // are dropped.
    if (Form1)
        Form1->SetScore(Form1->GetScore() + points);
}

void TGameEngine::SpawnEffect(const char* templateName, float x, float y)
{
    // A missing template or a full manager starts nothing; the caller goes on without it.
    if (ParticleManager)
        ParticleManager->Spawn(templateName, TFloatPoint { x, y });
}

// Drops every request one rule step has left for another. The swap fields are separate and belong
// to ClearSwapState.
void TGameEngine::ClearStepFlags()
{
    LevelDone = 0;
    TimeOut = 0;
    SkipFailCheck = 0;
    Falling = 0;
    RemovedCount = 0;
    CheckLinesRequest = 0;
    RefillPending = 0;
    SettleRequest = 0;
    LastLayerCleared = 0;
}

void TGameEngine::ClearSwapState()
{
    // A swap made while a won level waited for stage complete, or whose pieces arrived as the
    // quit question opened, would otherwise be checked on the next level's fresh board.
    SwapArrived = 0;
    SavedKind = 0;
    SavedBonus = 0;
    SelectState = 0;
    ClickedX = ClickedY = 0;
    SelectedX = SelectedY = 0;
    ClickedDir = SelectedDir = 0;
    SwapDir = 0;
    SkipFailCheck = 0;
    for (auto& column : Board)
        for (auto& cell : column) {
            // Only the marks are wiped; MoveDir stays, so a piece already under way keeps its
            // direction.
            cell.Selected = 0;
            cell.Hovered = 0;
        }
}

// Draws one of the level's five kinds at random and walks through the others if it would complete
// a line. At most two kinds are barred, one by the column and one by the row. CurrentLevel must be
// a valid level, as the record is used unchecked.
uint8_t TGameEngine::PickFillKind(int x, int y, int& repick)
{
    const TLevelInfo& level = Levels[CurrentLevel];
    uint8_t kind = level.PieceKinds[Random(5)];
    // The five kinds of a level differ, so three re-picks always suffice; the bound only
    // guards against a record that was never built.
    for (int tries = 0; tries < 5 && CompletesLine(x, y, kind); ++tries) {
        // The caller keeps repick from cell to cell, so replacements rotate through the kinds;
        // after index 4 comes (4 + 1) % 5 = 0.
        repick = (repick + 1) % 5;
        kind = level.PieceKinds[repick];
    }
    return kind;
}

void TGameEngine::FillBoard()
{
    RemovedCount = 0;
    int repick = 0;
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            TBoardCell& cell = Board[x][y];
            // The kind must be in the board before the next cell is picked, since CompletesLine
            // compares against it.
            cell.Kind = PickFillKind(x, y, repick);
            if (LayerLayouts[CurrentLevel][x][y]) {
                cell.HasLayer = 1;
                LayerSprites[x][y] = &TLayer::Create(*this, x, y);
            } else {
                cell.HasLayer = 0;
            }
            TUnit::Create(*this, x, y, cell.Kind);
        }
    }
}

void TGameEngine::Reshuffle()
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Name == "Piece")
            Items(i)->Dead();
    // Reset before the new pieces are made, because they may roll bonuses of their own that have
    // to be counted from zero.
    BonusCount = 0;
    int repick = 0;
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            Board[x][y].Kind = PickFillKind(x, y, repick);
            TUnit::Create(*this, x, y, Board[x][y].Kind);
        }
    }
}

// One cell that moves or is below full size is enough, for example a piece with ScaleCount 29.
bool TGameEngine::IsBusy() const
{
    for (auto& column : Board)
        for (auto& cell : column)
            if (cell.MoveDir != mdNone || cell.ScaleCount < 30)
                return true;
    return false;
}

// Scans from the bottom right, so with two selected cells the one in the higher column wins, then
// the one in the lower row on screen. Without a selection x and y keep their old values.
bool TGameEngine::FindSelected(uint8_t& x, uint8_t& y) const
{
    for (int cx = 7; cx >= 0; --cx) {
        for (int cy = 7; cy >= 0; --cy) {
            if (Board[cx][cy].Selected) {
                x = uint8_t(cx);
                y = uint8_t(cy);
                return true;
            }
        }
    }
    return false;
}

// Gives the way the first cell must go to reach the second: from (3, 4) to (2, 4), 3 == 2 + 1
// yields mdLeft. Rows count downwards, so a larger y2 means mdDown. The same cell, a diagonal or a
// longer distance gives mdNone and false.
bool TGameEngine::GetSwapDirection(int x1, int y1, int x2, int y2, uint8_t& dir)
{
    dir = mdNone;
    if (x1 == x2 + 1 && y1 == y2)
        dir = mdLeft;
    else if (x1 == x2 - 1 && y1 == y2)
        dir = mdRight;
    else if (y1 == y2 - 1 && x1 == x2)
        dir = mdDown;
    else if (y1 == y2 + 1 && x1 == x2)
        dir = mdUp;
    return dir != mdNone;
}

void TGameEngine::CheckSwapDone()
{
    // One arrival is not enough: the check has to wait until both pieces of the swap stand in
    // their cells.
    if (SwapArrived == 2) {
        SwapArrived = 0;
        CheckLinesRequest = 1;
    }
}

void TGameEngine::AddMatch(int x, int y)
{
    TMatchNode* node = m_freeNodes;
    // The bound comes from two passes over 64 cells, each pass listing a cell at most once.
    if (!node)
        return; // cannot happen: a check pushes at most 128 cells
    m_freeNodes = node->Next;
    node->X = uint8_t(x);
    node->Y = uint8_t(y);
    node->Next = MatchList;
    MatchList = node;
}

// Hands the waiting nodes back to the pool without removing their cells.
void TGameEngine::ReleaseMatchList()
{
    while (MatchList) {
        TMatchNode* node = MatchList;
        MatchList = node->Next;
        node->Next = m_freeNodes;
        m_freeNodes = node;
    }
}

void TGameEngine::ClearLayerAt(int x, int y)
{
    TBoardCell& cell = Board[x][y];
    if (!cell.HasLayer)
        return;
    // Cleared first, so a second call for the same cell returns early and the layer is counted
    // once.
    cell.HasLayer = 0;
    if (TLevelInfo* level = CurrentRecord()) {
        ++level->LayersCleared;
        if (level->LayersCleared >= level->LayersTotal)
            LastLayerCleared = 1;
    }
    if (TLayer* layer = LayerSprites[x][y].Get())
        layer->Flying = true;
}

void TGameEngine::Explode(int x, int y, const char* templateName)
{
    const TPoint2 p = CellToScreen(x, y);
    // Cells lie 44 pixels apart, so 22 moves the effect from the cell's corner to its middle.
    SpawnEffect(templateName, p.X + 22, p.Y + 22);
}

void TGameEngine::BlastCell(int x, int y)
{
    // Lets the dynamite bonus pass all eight neighbours even at the edge, and keeps a cell from
    // being paid twice. ApplyBonus is not called from here, so blasts do not set each other off.
    if (!InGrid(x, y) || Board[x][y].Removed)
        return;
    TBoardCell& cell = Board[x][y];
    // Clock and money still pay out when blasted; every other bonus is lost.
    if (cell.BonusKind == bkClock) {
        if (TLevelInfo* level = CurrentRecord())
            level->TimeLeft += 20;
    } else if (cell.BonusKind == bkMoney) {
        AddScore(50);
    }
    cell.Removed = 1;
    cell.BonusKind = bkNone;
    ClearLayerAt(x, y);
    Explode(x, y, "explode-red.pss");
    ++RemovedCount;
    AddScore(3);
}

void TGameEngine::BlastColumn(int x)
{
    for (int y = 0; y < 8; ++y)
        if (!Board[x][y].Removed)
            BlastCell(x, y);
}

void TGameEngine::BlastRow(int y)
{
    for (int x = 0; x < 8; ++x)
        if (!Board[x][y].Removed)
            BlastCell(x, y);
}

// May also hit cells still waiting in the match list; CheckLines skips those when it reaches them.
void TGameEngine::BlastKind(int kind)
{
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (!Board[x][y].Removed && Board[x][y].Kind == kind)
                BlastCell(x, y);
}

void TGameEngine::BlastRandom()
{
    for (int removed = 0; removed < 5;) {
        bool any = false;
        for (auto& column : Board)
            for (auto& cell : column)
                any = any || (!cell.Removed && cell.BonusKind == bkNone);
        // Cells that carry a bonus are spared, so fewer than five may qualify. Without this test
        // the random draw would repeat forever once none is left; with three plain cells it takes
        // those three and stops.
        if (!any)
            return;
        const int x = Random(8);
        const int y = Random(8);
        TBoardCell& cell = Board[x][y];
        // A miss does not count towards the five, the loop just draws again.
        if (cell.Removed || cell.BonusKind != bkNone)
            continue;
        cell.Removed = 1;
        ClearLayerAt(x, y);
        Explode(x, y, "explode-red.pss");
        ++RemovedCount;
        AddScore(3);
        ++removed;
    }
}

// Expects the bonus's own cell to be marked Removed and counted already, as RemoveMatchedCell
// does, so that the blasts pass over it.
void TGameEngine::ApplyBonus(int x, int y, uint8_t bonus)
{
    switch (bonus) {
    case bkClock:
        if (TLevelInfo* level = CurrentRecord())
            level->TimeLeft += 20;
        break;
    case bkMoney:
        AddScore(50);
        break;
    case bkDinamit:
        BlastCell(x + 1, y);
        BlastCell(x - 1, y);
        BlastCell(x, y + 1);
        BlastCell(x, y - 1);
        BlastCell(x + 1, y + 1);
        BlastCell(x + 1, y - 1);
        BlastCell(x - 1, y + 1);
        BlastCell(x - 1, y - 1);
        break;
    case bkStar:
        BlastRandom();
        break;
    case bkFlash:
        BlastRow(y);
        break;
    case bkEnergyBall:
        BlastColumn(x);
        break;
    case bkX2:
        // Pays the basic three points again for each piece counted so far: with RemovedCount at 4
        // it adds 12. Pieces removed later in the same check are not included.
        AddScore(3 * RemovedCount);
        break;
    case bkRainbow:
        // Removing a piece leaves its Kind in the cell, so it can still be read here.
        BlastKind(Board[x][y].Kind);
        break;
    case bkMix:
        Reshuffle();
        DropBonusOfNewPiece(x, y);
        break;
    default:
        break;
    }
}

void TGameEngine::DropBonusOfNewPiece(int x, int y)
{
    // The mix's own cell ends with no bonus although the fresh piece on it may have rolled
    // one; that icon would never fire, so it goes too and the cap counts it no more.
    for (int i = 0; i < Count(); ++i) {
        auto* piece = dynamic_cast<TUnit*>(Items(i));
        // The piece killed by the reshuffle may still be listed with the same cell, so dead ones
        // must be passed over to find the fresh one.
        if (!piece || piece->IsDead() || piece->CellX != x || piece->CellY != y)
            continue;
        if (TBonus* bonus = piece->LiveBonus()) {
            bonus->Dead();
            piece->HasBonus = 0;
            if (BonusCount > 0)
                --BonusCount;
        }
    }
}

void TGameEngine::RemoveMatchedCell(int x, int y)
{
    TBoardCell& cell = Board[x][y];
    cell.Removed = 1;
    ClearLayerAt(x, y);
    Explode(x, y, "explode-blue.pss");
    ++RemovedCount;
    AddScore(3);
    if (cell.BonusKind != bkNone) {
        PlayEffect("bonustaken");
        ApplyBonus(x, y, cell.BonusKind);
        // Cleared after the bonus has run, because a mix can put a fresh piece with a new bonus on
        // this very cell.
        Board[x][y].BonusKind = bkNone;
    }
}

// Collects all lines first and removes them afterwards, so a piece shared by a column and a row
// counts for both. Returns true when something was removed; without a line a failed swap is sent
// back.
bool TGameEngine::CheckLines()
{
    if (!CheckLinesRequest)
        return false;

    auto same = [](int x1, int y1, int x2, int y2) {
        const TBoardCell& a = Board[x1][y1];
        const TBoardCell& b = Board[x2][y2];
        return !a.Removed && !b.Removed && a.Kind == b.Kind;
    };
    for (int x = 0; x < 8; ++x) {
        // A line needs two more cells below, so row 5 is the last possible start.
        for (int y = 0; y < 6;) {
            if (same(x, y, x, y + 1) && same(x, y, x, y + 2)) {
                AddMatch(x, y);
                AddMatch(x, y + 1);
                AddMatch(x, y + 2);
                // Continues from the third cell to take in longer lines: equal kinds in rows 2 to
                // 5 list 2, 3 and 4, then the inner loop adds 5.
                y += 2;
                while (y + 1 <= 7 && same(x, y, x, y + 1)) {
                    AddMatch(x, y + 1);
                    ++y;
                }
            }
            if (y < 7)
                ++y;
            else
                break;
        }
    }
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 6;) {
            if (same(x, y, x + 1, y) && same(x, y, x + 2, y)) {
                AddMatch(x, y);
                AddMatch(x + 1, y);
                AddMatch(x + 2, y);
                x += 2;
                while (x + 1 <= 7 && same(x, y, x + 1, y)) {
                    AddMatch(x + 1, y);
                    ++x;
                }
            }
            if (x < 7)
                ++x;
            else
                break;
        }
    }
    CheckLinesRequest = 0;

    if (MatchList) {
        PlayEffect("lineready");
        while (MatchList) {
            TMatchNode* node = MatchList;
            const int x = node->X, y = node->Y;
            // Release the node before the removal: a mix bonus reshuffles the board but the
            // waiting nodes stay and are removed from the new board.
            MatchList = node->Next;
            node->Next = m_freeNodes;
            m_freeNodes = node;
            // A cell can be listed by both passes or be blasted by an earlier bonus, and must not
            // score again.
            if (!Board[x][y].Removed)
                RemoveMatchedCell(x, y);
        }
        return true;
    }

    // Set when no swap is there to undo, as after a refill. Otherwise both pieces are sent back
    // and the flag is set, so the next check without a line only clears it instead of returning
    // them once more.
    if (SkipFailCheck) {
        SkipFailCheck = 0;
    } else {
        PlayEffect("exchangefail");
        Board[ClickedX][ClickedY].MoveDir = ClickedDir;
        Board[SelectedX][SelectedY].MoveDir = SelectedDir;
        SwapArrived = 0;
        SkipFailCheck = 1;
    }
    return false;
}

// Goes from the bottom row up, so NewPieces[x] holds the gaps below the current cell, which is how
// far it falls. With rows 5 and 6 removed, row 7 stays and rows 0 to 4 each get FallRows 2. Refill
// later uses the same counts.
void TGameEngine::DropPieces()
{
    NewPieces.fill(0);
    Falling = 0;
    for (int y = 7; y >= 0; --y) {
        for (int x = 7; x >= 0; --x) {
            TBoardCell& cell = Board[x][y];
            if (cell.Removed) {
                ++NewPieces[x];
            } else if (cell.FallRows == 0 && NewPieces[x] > 0) {
                cell.FallRows = NewPieces[x];
                cell.MoveDir = mdFall;
                ++Falling;
            }
        }
    }
    // When the gaps are all at the top of their columns nothing falls and nothing has to settle,
    // so the refill is opened directly and the removed pieces are killed here.
    if (Falling == 0 && RemovedCount > 0) {
        RefillPending = 1;
        SettleRequest = 0;
        for (int i = 0; i < Count(); ++i) {
            auto* piece = dynamic_cast<TUnit*>(Items(i));
            if (piece && piece->Name == "Piece" && Board[piece->CellX][piece->CellY].Removed)
                piece->Dead();
        }
    }
}

// Moves the cell data of fallen pieces to the rows where they landed. Until then a piece's CellY
// still names its starting row, from which its values are read.
void TGameEngine::SettlePieces()
{
    if (!SettleRequest)
        return;
    SettleRequest = 0;

    struct TFallen {
        TUnit* Piece;
        uint8_t Kind, Removed, Bonus;
    };
    // Every value is read before any cell is written: two pieces of a column can swap roles.
    std::array<TFallen, 64> fallen;
    size_t count = 0;
    for (int i = 0; i < Count() && count < fallen.size(); ++i) {
        auto* piece = dynamic_cast<TUnit*>(Items(i));
        if (!piece || piece->IsDead() || piece->Name != "Piece")
            continue;
        // Only pieces that stand below their own cell have fallen; the small margin absorbs
        // rounding.
        if (piece->Y - CellToScreen(piece->CellX, piece->CellY).Y > 0.01f) {
            const TBoardCell& from = Board[piece->CellX][piece->CellY];
            fallen[count++] = { piece, from.Kind, from.Removed, from.BonusKind };
        }
    }
    for (size_t i = 0; i < count; ++i) {
        TUnit& piece = *fallen[i].Piece;
        // Row 0 starts at 138, so a piece at Y 270 gives 132 / 44 = row 3. The next line keeps the
        // result on the board.
        const int row = int(std::nearbyint((piece.Y - 138) / 44));
        piece.CellY = uint8_t(row < 0 ? 0 : row > 7 ? 7 : row);
        TBoardCell& cell = Board[piece.CellX][piece.CellY];
        cell.Kind = fallen[i].Kind;
        cell.Removed = fallen[i].Removed;
        cell.BonusKind = fallen[i].Bonus;
        if (cell.Removed) {
            piece.Dead();
            continue;
        }
        TBonus* bonus = piece.LiveBonus();
        // Cell and icon must agree: an icon without a bonus code is killed and uncounted, and a
        // code without a living icon is erased.
        if (cell.BonusKind == bkNone && bonus) {
            bonus->Dead();
            piece.HasBonus = 0;
            if (BonusCount > 0)
                --BonusCount;
        } else if (cell.BonusKind != bkNone && !bonus) {
            cell.BonusKind = bkNone;
            piece.HasBonus = 0;
        }
        // The picture on screen has the last word over the copied kind; a negative result leaves
        // the copy in place.
        const int kind = TUnit::KindOfImage(piece.ImageName());
        if (kind >= 0)
            cell.Kind = uint8_t(kind);
    }
    RefillPending = 1;
}

void TGameEngine::Refill()
{
    if (RemovedCount == 0 || !RefillPending || Falling != 0)
        return;
    TLevelInfo& level = Levels[CurrentLevel];
    // A finished level returns before any new piece is made, so its gaps stay open.
    LevelDone = level.LayersCleared == level.LayersTotal;
    if (LevelDone)
        return;
    // Halves go to the even number: 5 of 8 layers is 62.5 and gives 62.
    level.ProgressPercent = uint8_t(std::nearbyint(level.LayersCleared * 100.0 / level.LayersTotal));
    TMoodBand::Apply(level.ProgressPercent);
    for (int x = 0; x < 8; ++x) {
        // After the fall the gaps are the top rows of the column, so two removed pieces fill rows
        // 0 and 1. New kinds are not tested for lines, which is how chains arise.
        for (int y = 0; y < NewPieces[x] && y < 8; ++y) {
            Board[x][y].Kind = level.PieceKinds[Random(5)];
            TUnit::Create(*this, x, y, Board[x][y].Kind);
        }
    }
    RemovedCount = 0;
    RefillPending = 0;
    CheckLinesRequest = 1;
    SkipFailCheck = 1;
}

// Seconds get two digits and minutes are not turned into hours: 125 gives 2:05, 3600 gives 60:00,
// and a negative time shows as 0:00.
std::string TGameEngine::TimeText(int32_t seconds)
{
    if (seconds < 0)
        seconds = 0;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", int(seconds / 60), int(seconds % 60));
    return text;
}

void TGameEngine::DrawHud()
{
    // The sprites are drawn first so that the text lands on top of them.
    Draw();
    if (!Canvas || !Fonts)
        return;
    TAsphyreFonts& fonts = *Fonts;
    const TLevelInfo* level = CurrentRecord();
    const int32_t timeLeft = level ? level->TimeLeft : 0;
    const std::string time = TimeText(timeLeft);
    TAsphyreFont* timeFont = fonts.Font("VerdanaIB[Aa]16_time");
    if (GameState == gsLevel || GameState == gsPause || GameState == gsExitToMenu) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", int(Form1 ? Form1->GetScore() : 0));
        DrawCentred(*Canvas, fonts.Font("Verdana11"), text, 279, 551);
        std::snprintf(text, sizeof text, "%d", int(CurrentLevel));
        DrawCentred(*Canvas, fonts.Font("Verdana16"), text, 207, 548);
        DrawCentred(*Canvas, timeFont, time.c_str(), 395, 539);
    } else if ((GameState == gsYourScore || GameState == gsStageComplete) && timeLeft > 0) {
        // The score screens show only the clock, and only while time is left; without a level
        // record timeLeft is 0 and nothing appears.
        DrawCentred(*Canvas, timeFont, time.c_str(), 395, 539);
    }
    switch (GameState) {
    case gsExitToMenu: case gsLogo: case gsLevel: case gsGameOver: case gsStageComplete:
    case gsPause: case gsYourScore: case gsSendScore: case gsFinal: case gsCountry:
    case gsSpeech: case gsHowToPlay:
        break;
    default:
        // Reached by every state not listed above, so a newly added state shows this picture
        // unless it joins the list.
        if (Images)
            if (TAsphyreImage* image = Images->Image("VoskAndMirel"))
                Canvas->Draw(image, 0, 210, 1, EffectBlend);
        break;
    }
}

} // namespace vosk
