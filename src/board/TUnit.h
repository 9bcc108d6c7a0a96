#pragma once

#include <cstdint>
#include <string_view>

#include "platform/SpriteRef.h"
#include "platform/TAnimatedSprite.h"

namespace vosk {

class TBonus;
class TGameEngine;

// The sprite of one board piece. Every tick it carries out what its cell asks: growing after
// creation, shrinking at the end of a level, dying once removed, the hover and selection
// animation, one cell of a swap (exchanging the two cells' contents on arrival) and falls.
class TUnit : public TAnimatedSprite {
public:
    // The caller has already stored Kind in the cell.
    TUnit(TSpriteEngine& engine, int x, int y, int kind);
    static TUnit& Create(TGameEngine& engine, int x, int y, int kind);

    void Move(double moveCount) override;
    void Dead() override;

    uint8_t CellX = 0;
    uint8_t CellY = 0;
    SpriteRef<TBonus> BonusSprite;
    uint8_t HasBonus = 0;

    // The bonus riding on the piece, or nullptr once it has died.
    TBonus* LiveBonus() const;

    // The image of a piece kind, or "" above 15; and back, -1 for an unknown name.
    static std::string_view PieceImageName(int kind);
    static int KindOfImage(std::string_view imageName);
    // Bonuses allowed on the board at once for a difficulty.
    static int BonusCap(int difficulty);
    // The bonus that a roll of Random(251) gives (0 for none).
    static uint8_t BonusOfRoll(int roll);

private:
    TGameEngine& Game() const;
    void FollowWithBonus(TBonus* bonus) const;
};

} // namespace vosk
