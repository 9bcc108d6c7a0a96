/*
 * Shows one of seventeen numbered map pictures, chosen at construction and switched later through
 * SetStage.
 */
#include "board/TElement.h"

#include "platform/TSpriteEngine.h"

namespace vosk {

std::string TElement::StageImageName(unsigned n)
{
    return n <= 16 ? std::to_string(n) + "_el" : std::string();
}

TElement::TElement(TSpriteEngine& engine, unsigned n, double x, double y)
    : TSprite(engine)
{
    Name = "Element";
    SetStage(n);
    X = float(x - 5);
    Y = float(y);
    SetZ(0);
}

TElement& TElement::Create(TSpriteEngine& engine, unsigned n, double x, double y)
{
    return engine.Spawn<TElement>(n, x, y);
}

void TElement::SetStage(unsigned n)
{
    // Above 16 the name would be empty, so the picture already on show is kept.
    if (n <= 16)
        SetImageName(StageImageName(n));
}

} // namespace vosk
