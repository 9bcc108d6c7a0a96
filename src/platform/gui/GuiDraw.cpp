#include "platform/gui/GuiDraw.h"

#include <algorithm>
#include <cmath>

#include "platform/TAsphyreImages.h"

namespace vosk::GuiDraw {

namespace {

uint8_t Clamp(float v)
{
    return uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

} // namespace

TColor Scale(TColor c, float factor)
{
    return MakeColor(Clamp(ColorR(c) * factor), Clamp(ColorG(c) * factor), Clamp(ColorB(c) * factor), ColorA(c));
}

TColor Fade(TColor c, float factor)
{
    return MakeColor(ColorR(c), ColorG(c), ColorB(c), Clamp(ColorA(c) * factor));
}

TColor Mix(TColor a, TColor b, float t)
{
    auto m = [t](uint8_t x, uint8_t y) { return Clamp(x + (float(y) - float(x)) * t); };
    return MakeColor(m(ColorR(a), ColorR(b)), m(ColorG(a), ColorG(b)), m(ColorB(a), ColorB(b)), m(ColorA(a), ColorA(b)));
}

void RoundedRect(TAsphyreCanvas& canvas, const TRect& r, int radius, TColor top, TColor bottom)
{
    int h = r.Height(), w = r.Width();
    if (h <= 0 || w <= 0)
        return;
    radius = std::min({ radius, h / 2, w / 2 });
    auto colorAt = [&](int y) { return Mix(top, bottom, h > 1 ? float(y) / float(h - 1) : 0.0f); };
    // The rounded rows one pixel high each, the straight middle as one quad.
    for (int y = 0; y < radius; ++y) {
        float dy = float(radius) - (float(y) + 0.5f);
        int inset = int(std::lround(float(radius) - std::sqrt(std::max(0.0f, float(radius * radius) - dy * dy))));
        for (int row : { y, h - 1 - y }) {
            TColor c = colorAt(row);
            TColor4 cs = Color4(c);
            canvas.FillQuad(PointRect(float(r.Left + inset), float(r.Top + row), float(w - 2 * inset), 1.0f), cs, EffectBlend);
        }
    }
    if (h - 2 * radius > 0) {
        TColor ct = colorAt(radius), cb = colorAt(h - 1 - radius);
        canvas.FillQuad(PointRect(float(r.Left), float(r.Top + radius), float(w), float(h - 2 * radius)),
            { { ct, ct, cb, cb } }, EffectBlend);
    }
}

TAsphyreImage* TImageRef::Get(const TAsphyreImages* list, const std::string& name) const
{
    if (!list || name.empty())
        return nullptr;
    if (list != m_list || name != m_name || list->Count() != m_count) {
        m_list = list;
        m_name = name;
        m_count = list->Count();
        m_image = list->Image(name);
    }
    return m_image;
}

} // namespace vosk::GuiDraw
