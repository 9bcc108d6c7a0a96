/*
 * Turns a progress percentage into mouth patterns and positions for the hero and the monster.
 * Apply finds the band through Of, then writes to whichever mouths exist. At 50 percent the row 43
 * to 57 applies: both mouths get pattern 3 and the hero's mouth goes to Y 247.
 */
#include "board/TMoodBand.h"

#include <iterator>

#include "board/TMonsterMouth.h"
#include "board/TVosk.h"
#include "board/TVoskMouth.h"
#include "board/Tmonster.h"

namespace vosk {

namespace {

constexpr float K = TMoodBand::Keep;

constexpr TMoodBand Bands[] = {
    { 0, 14, 6, 252, 0, K, K, K, K, K },
    { 15, 28, 5, 243, 1, 640, K, 649, K, 615 },
    { 29, 42, 4, K, 2, 635, 235, 622, 233, 597 },
    { 43, 57, 3, 247, 3, 637, 240, 630, 247, K },
    { 58, 71, 2, 242, 4, 640, 247, 633, 247, 610 },
    { 72, 85, 1, 238, 5, 635, 232, 641, 243, 610 },
    { 86, 100, 0, 238, 6, 632, 230, 627, 235, 602 },
};

void Set(float& field, float value)
{
    // The exact float comparison works because Keep is copied into the table unchanged. A skipped
    // field stays where an earlier band put it.
    if (value != TMoodBand::Keep)
        field = value;
}

} // namespace

const TMoodBand& TMoodBand::Of(int percent)
{
    // The first row whose upper end is not exceeded wins, so the rows must stay in ascending
    // order; FromPercent is not consulted.
    for (const TMoodBand& band : Bands)
        if (percent <= band.ToPercent)
            return band;
    return Bands[std::size(Bands) - 1];
}

void TMoodBand::Apply(int percent)
{
    const TMoodBand& band = Of(percent);
    if (TVosk* hero = Hero.Get()) {
        if (TVoskMouth* mouth = hero->Mouth.Get()) {
            mouth->SetPatternIndex(band.HeroPattern);
            Set(mouth->Y, band.HeroMouthY);
        }
    }
    if (Tmonster* monster = Monster.Get()) {
        if (TMonsterMouth* mouth = monster->Mouth.Get()) {
            mouth->SetPatternIndex(band.MonsterPattern);
            switch (monster->Kind) {
            case 1:
                Set(mouth->X, band.Kind1X);
                Set(mouth->Y, band.Kind1Y);
                break;
            case 2:
                Set(mouth->X, band.Kind2X);
                Set(mouth->Y, band.Kind2Y);
                break;
            case 4:
                Set(mouth->X, band.Kind4X);
                break;
            default:
                break;
            }
        }
    }
}

} // namespace vosk
