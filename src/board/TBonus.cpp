/*
 * Builds the icon for a bonus code, centred in its cell and at zero scale, so it has no size until
 * the piece carrying it scales it up.
 */
#include "board/TBonus.h"

#include "platform/TSpriteEngine.h"

#include <array>

#include "board/TBoardCell.h"
#include "board/TGameEngine.h"

namespace vosk {

namespace {

constexpr std::array<std::string_view, 10> BonusImages { "", "clock.bonus", "money.bonus",
    "dinamit.bonus", "star.bonus", "flash.bonus", "energy_ball.bonus", "x2.bonus", "rainbow.bonus",
    "mix.bonus" };

} // namespace

std::string_view TBonus::ImageNameOf(int code)
{
    return code >= 1 && code <= 9 ? BonusImages[code] : std::string_view();
}

TBonus::TBonus(TSpriteEngine& engine, int x, int y, int code)
    : TAnimatedSprite(engine)
{
    Name = "Bonus";
    SetZ(15);
    ScaleX = 0;
    ScaleY = 0;
    AnimSpeed = 300;
    AnimCount = 8;
    // The image must be set before its size is read below.
    if (!ImageNameOf(code).empty())
        SetImageName(std::string(ImageNameOf(code)));
    const TPoint2 p = TGameEngine::CellToScreen(x, y);
    // Subtracting half the image size centres the icon: if ImageWidth() is 30 in column 0, X is
    // 222 + 20 - 15 = 227.
    X = p.X + 20 - ImageWidth() / 2.0f;
    Y = p.Y + 22 - ImageHeight() / 2.0f;
    if (code == bkDinamit)
        X += 2;
}

TBonus& TBonus::Create(TGameEngine& engine, int x, int y, int code)
{
    return engine.Spawn<TBonus>(x, y, code);
}

} // namespace vosk
