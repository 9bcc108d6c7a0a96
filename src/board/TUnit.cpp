#include "board/TUnit.h"

#include <array>

#include "app/LevelInfo.h"
#include "app/Random.h"
#include "board/Board.h"
#include "board/TBonus.h"
#include "board/TGameEngine.h"
#include "platform/Input.h"
#include "screens/GameState.h"

namespace vosk {

namespace {

constexpr std::array<std::string_view, 16> PieceImages { "AquaPentagon.piece",
    "FuchsiaCircle.piece", "YellowHexagon.piece", "RedCircle.piece", "GreenCircle.piece",
    "SkyBlueRhomb.piece", "LiteMaroonHexagon.piece", "ClaretSquare.piece", "LimeHexagon.piece",
    "OliveRhomb.piece", "BlueHexagon.piece", "OrangeTriangle.piece", "PurplePentagon.piece",
    "SandCircle.piece", "TealTriangle.piece", "YellowSquare.piece" };

// A full-size cell has a count of 30, so a lower one means growing, shrinking or already shrunk to
// nothing.
bool AnyCellResizing()
{
    for (auto& column : Board)
        for (auto& cell : column)
            if (cell.ScaleCount < 30)
                return true;
    return false;
}

// Whether the pointer lies over a cell. The pointer comes in client pixels of the 800 x 600
// picture, the space the pieces are drawn in. The original tested screen pixels against the
// cell shifted by the window's position and frame; in client space those offsets cancel, so
// the test is the cell itself in windowed and full-screen mode alike, and the hovered cell is
// the one under the cursor's tip.
bool PointerOverCell(int x, int y)
{
    const TPoint2 p = TGameEngine::CellToScreen(x, y);
    const int cx = TMouse::X(), cy = TMouse::Y();
    return p.X < cx && cx < p.X + 44 && p.Y < cy && cy < p.Y + 44;
}

// A piece that has just reached a cell decides the hover of the cell it left and of the one
// it reached. A moving piece tests no hover, so both flags still tell where the pointer was
// when the move began, and a click in the frame after the arrival would land on that cell.
// Both pieces of a swap, and pieces landing together, write the same values, in any order.
void RetestHover(int fromX, int fromY, int toX, int toY)
{
    Board[fromX][fromY].Hovered = PointerOverCell(fromX, fromY);
    Board[toX][toY].Hovered = PointerOverCell(toX, toY);
}

} // namespace

std::string_view TUnit::PieceImageName(int kind)
{
    return kind >= 0 && kind < 16 ? PieceImages[kind] : std::string_view();
}

int TUnit::KindOfImage(std::string_view imageName)
{
    for (int k = 0; k < 16; ++k)
        if (PieceImages[k] == imageName)
            return k;
    return -1;
}

int TUnit::BonusCap(int difficulty)
{
    switch (difficulty) {
    case 0: return 3;
    case 1: return 2;
    default: return 1;
    }
}

// Rolls 90 to 100 give a bonus, eleven numbers in all, with two each for the clock and the money.
uint8_t TUnit::BonusOfRoll(int roll)
{
    switch (roll) {
    case 90: return bkX2;
    case 91: return bkMix;
    case 92: return bkStar;
    case 93: return bkRainbow;
    case 94: return bkEnergyBall;
    case 95: case 96: return bkClock;
    case 97: case 98: return bkMoney;
    case 99: return bkDinamit;
    case 100: return bkFlash;
    default: return bkNone;
    }
}

TUnit::TUnit(TSpriteEngine& engine, int x, int y, int kind)
    : TAnimatedSprite(engine)
{
    Name = "Piece";
    ScaleX = 0;
    ScaleY = 0;
    const TPoint2 p = TGameEngine::CellToScreen(x, y);
    X = p.X;
    Y = p.Y;
    SetZ(10);
    AnimSpeed = 200;
    AnimCount = 8;
    CellX = uint8_t(x);
    CellY = uint8_t(y);
    if (!PieceImageName(kind).empty())
        SetImageName(std::string(PieceImageName(kind)));

    TGameEngine& game = Game();
    TBoardCell& cell = Board[x][y];
    HasBonus = 0;
    uint8_t bonus = bkNone;
    // At the cap no number is drawn, which keeps the random sequence of a full board.
    if (game.BonusCount < BonusCap(Difficulty))
        bonus = BonusOfRoll(Random(251));
    cell.BonusKind = bonus;
    if (bonus != bkNone) {
        HasBonus = 1;
        // Dead takes this count back when the bonus goes, which makes room under the cap again.
        ++game.BonusCount;
        BonusSprite = &TBonus::Create(game, x, y, bonus);
    }

    cell.Removed = 0;
    cell.MoveDir = mdNone;
    cell.FallRows = 0;
    cell.Selected = 0;
    cell.Hovered = 0;
    // Starts the growth in Move, which takes 30 ticks: at count 15 the scale is 0.5.
    cell.ScaleCount = 0;
    cell.Growing = 1;
    cell.Shrinking = 0;
    cell.Speed = 2.0f;
    cell.Accel = 0.3f;
}

TUnit& TUnit::Create(TGameEngine& engine, int x, int y, int kind)
{
    return engine.Spawn<TUnit>(x, y, kind);
}

TGameEngine& TUnit::Game() const
{
    // The cast requires that the piece was spawned in a TGameEngine, which Create ensures by its
    // parameter type.
    return static_cast<TGameEngine&>(Engine());
}

TBonus* TUnit::LiveBonus() const
{
    if (!HasBonus)
        return nullptr;
    TBonus* bonus = BonusSprite.Get();
    return bonus && !bonus->IsDead() ? bonus : nullptr;
}

void TUnit::Dead()
{
    // The check for a live bonus keeps BonusCount from being lowered twice for the same one.
    if (TBonus* bonus = BonusSprite.Get(); bonus && !bonus->IsDead()) {
        bonus->Dead();
        HasBonus = 0;
        TGameEngine& game = Game();
        if (game.BonusCount > 0)
            --game.BonusCount;
        Board[CellX][CellY].BonusKind = bkNone;
    }
    TAnimatedSprite::Dead();
}

void TUnit::FollowWithBonus(TBonus* bonus) const
{
    // Centres the bonus on a point 20 right of and 21 below the piece's corner. With the piece at
    // X 100, a bonus 30 wide goes to 105, or to 106 if it is the money.
    bonus->X = X + 20 - bonus->ImageWidth() / 2.0f;
    bonus->Y = Y + 21 - bonus->ImageHeight() / 2.0f;
    const std::string& image = bonus->ImageName();
    if (image == "dinamit.bonus")
        bonus->X += 2;
    else if (image == "money.bonus" || image == "clock.bonus")
        bonus->X += 1;
}

void TUnit::Move(double moveCount)
{
    if (GameState != gsLevel && GameState != gsGameOver && GameState != gsStageComplete)
        return;
    if (IsDead())
        return;
    TAnimatedSprite::Move(moveCount);

    TGameEngine& game = Game();
    TBoardCell& cell = Board[CellX][CellY];
    TBonus* bonus = LiveBonus();

    if (cell.Growing && cell.ScaleCount < 30) {
        ++cell.ScaleCount;
        ScaleX = ScaleY = cell.ScaleCount / 30.0f;
        if (bonus)
            bonus->ScaleX = bonus->ScaleY = ScaleX;
        return;
    }

    if (bonus)
        FollowWithBonus(bonus);

    if (cell.Removed) {
        Dead();
        return;
    }

    if (cell.Shrinking && cell.ScaleCount > 0) {
        --cell.ScaleCount;
        if (cell.ScaleCount == 0)
            cell.Removed = 1;
        ScaleX = ScaleY = cell.ScaleCount / 30.0f;
        if (bonus)
            bonus->ScaleX = bonus->ScaleY = ScaleX;
        return;
    }

    // No piece reacts or moves while any piece is growing or shrinking.
    if (AnyCellResizing())
        return;

    if (cell.MoveDir == mdNone)
        cell.Hovered = PointerOverCell(CellX, CellY);

    if (cell.Hovered) {
        DoAnimate = true;
        AnimSpeed = 200;
    } else if (!cell.Selected) {
        DoAnimate = false;
        AnimPos = 0;
        SetPatternIndex(0);
    }
    if (cell.Selected) {
        DoAnimate = true;
        AnimSpeed = 400;
    }

    const float s = cell.Speed;
    bool arrived = false;
    float target = 0;
    int tx = CellX, ty = CellY;
    switch (cell.MoveDir) {
    case mdUp:
        Y -= s;
        target = TGameEngine::CellToScreen(CellX, CellY - 1).Y;
        arrived = Y <= target;
        --ty;
        break;
    case mdDown:
        Y += s;
        target = TGameEngine::CellToScreen(CellX, CellY + 1).Y;
        arrived = Y >= target;
        ++ty;
        break;
    case mdLeft:
        X -= s;
        target = TGameEngine::CellToScreen(CellX - 1, CellY).X;
        arrived = X <= target;
        --tx;
        break;
    case mdRight:
        X += s;
        target = TGameEngine::CellToScreen(CellX + 1, CellY).X;
        arrived = X >= target;
        ++tx;
        break;
    case mdFall: {
        Y += s;
        cell.Speed = s + cell.Accel;
        const int landingY = CellY + cell.FallRows;
        const float fallTarget = TGameEngine::CellToScreen(CellX, landingY).Y;
        if (Y >= fallTarget) {
            Y = fallTarget;
            if (landingY <= 7)
                RetestHover(CellX, CellY, CellX, landingY);
            cell.Speed = 2.0f;
            cell.MoveDir = mdNone;
            cell.FallRows = 0;
            if (game.Falling > 0)
                --game.Falling;
            if (game.Falling == 0)
                game.SettleRequest = 1;
        }
        return;
    }
    default:
        return;
    }
    if (!arrived || tx < 0 || tx > 7 || ty < 0 || ty > 7)
        return;

    if (cell.MoveDir == mdUp || cell.MoveDir == mdDown)
        Y = target;
    else
        X = target;
    cell.MoveDir = mdNone;
    cell.Selected = 0;
    RetestHover(CellX, CellY, tx, ty);
    CellX = uint8_t(tx);
    CellY = uint8_t(ty);
    TBoardCell& to = Board[tx][ty];
    if (game.SwapArrived == 0) {
        game.SavedKind = to.Kind;
        game.SavedBonus = to.BonusKind;
        to.Kind = cell.Kind;
        to.BonusKind = cell.BonusKind;
    } else {
        to.Kind = game.SavedKind;
        to.BonusKind = game.SavedBonus;
    }
    ++game.SwapArrived;
}

} // namespace vosk
