/*
 * Draws the patterns of a picture one after another on a single reused cairo surface and copies
 * each into its cell of a grid texture. Pack first checks the sizes and picks the grid, then for
 * each pattern clears, draws, turns cairo's premultiplied pixels into straight RGBA and calls
 * BleedEdges on the finished cell. A failure returns false with the reason in m_error; out may
 * then be partly filled.
 */
#include "assetc/PicturePacker.h"

#include <algorithm>
#include <cmath>

#include <cairo.h>

namespace vosk::assets {

namespace {

// Gives fully transparent pixels next to drawn ones the average colour of those neighbours
// (alpha stays 0), so that filtered drawing does not pull a dark fringe in at the edges.
void BleedEdges(PackedImage& image, int originX, int originY)
{
    const int pw = image.PatternWidth, ph = image.PatternHeight, tw = image.TextureWidth;
    auto at = [&](int x, int y) { return image.Rgba.data() + (size_t(originY + y) * tw + originX + x) * 4; };
    std::vector<uint8_t> bled(size_t(pw) * ph * 3, 0);
    std::vector<bool> fill(size_t(pw) * ph, false);
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            if (at(x, y)[3] != 0)
                continue;
            unsigned r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    // Neighbours outside the pattern are skipped, so no colour comes from the next
                    // cell of the grid.
                    if (nx < 0 || ny < 0 || nx >= pw || ny >= ph)
                        continue;
                    const uint8_t* q = at(nx, ny);
                    // Only drawn pixels are averaged, so a bled colour never feeds another and the
                    // border is one pixel wide.
                    if (q[3] == 0)
                        continue;
                    r += q[0], g += q[1], b += q[2], ++n;
                }
            if (n == 0)
                continue;
            uint8_t* d = &bled[(size_t(y) * pw + x) * 3];
            d[0] = uint8_t(r / n), d[1] = uint8_t(g / n), d[2] = uint8_t(b / n);
            fill[size_t(y) * pw + x] = true;
        }
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x)
            if (fill[size_t(y) * pw + x])
                std::copy_n(&bled[(size_t(y) * pw + x) * 3], 3, at(x, y));
}

} // namespace

bool PicturePacker::Pack(const ArtPicture& picture, PackedImage& out)
{
    const int pw = picture.patternWidth, ph = picture.patternHeight, count = picture.patternCount;
    auto fail = [&](const std::string& why) {
        m_error = "picture '" + picture.name + "': " + why;
        return false;
    };
    if (pw < 1 || ph < 1 || pw > 4096 || ph > 4096)
        return fail("pattern size " + std::to_string(pw) + " x " + std::to_string(ph) + " is outside 1..4096");
    if (count < 1 || count > 4096)
        return fail("pattern count " + std::to_string(count) + " is outside 1..4096");
    if (!picture.draw)
        return fail("has no drawing code");

    // Aims at equal width and height. Ten patterns of 64 x 32 give sqrt(10 * 32 / 64) = 2.24, so 3
    // columns and 4 rows, 192 x 128.
    int columns = std::max(1, int(std::ceil(std::sqrt(double(count) * ph / pw))));
    // pw is at most 4096, so the width limit allows at least one column and the row division below
    // never divides by zero.
    columns = std::min({ columns, count, 4096 / pw });
    const int rows = (count + columns - 1) / columns;
    if (rows * ph > 4096)
        return fail("its patterns do not fit a 4096 x 4096 texture");

    out.PatternWidth = pw;
    out.PatternHeight = ph;
    out.PatternCount = count;
    out.TextureWidth = columns * pw;
    out.TextureHeight = rows * ph;
    out.Rgba.assign(size_t(out.TextureWidth) * out.TextureHeight * 4, 0);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    // cairo reports failure through the surface's status, not a null pointer.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return fail("cannot create a drawing surface");
    }
    for (int pattern = 0; pattern < count; ++pattern) {
        // A new context per pattern keeps transforms or colours set by one draw from reaching the
        // next. The surface still holds the last pattern, hence the clear.
        cairo_t* cr = cairo_create(surface);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        picture.draw(cr, pattern);
        // A cairo context keeps its first error, so one check after draw covers the calls made on
        // it; it must be read before the context is destroyed.
        cairo_status_t status = cairo_status(cr);
        cairo_destroy(cr);
        if (status != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            return fail("pattern " + std::to_string(pattern) + ": " + cairo_status_to_string(status));
        }
        cairo_surface_flush(surface);

        const uint8_t* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // With 3 columns, pattern 7 goes to column 1, row 2, both counted from 0.
        const int originX = (pattern % columns) * pw, originY = (pattern / columns) * ph;
        for (int y = 0; y < ph; ++y) {
            const uint32_t* src = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
            uint8_t* dst = out.Rgba.data() + (size_t(originY + y) * out.TextureWidth + originX) * 4;
            for (int x = 0; x < pw; ++x, dst += 4) {
                // Cairo keeps premultiplied ARGB in native words; the archive wants straight RGBA.
                const uint32_t p = src[x];
                const uint32_t a = p >> 24;
                if (a == 0)
                    continue;
                // Undoes the alpha multiplication with rounding: c 64 at a 128 gives (16320 + 64)
                // / 128 = 128.
                auto straight = [a](uint32_t c) { return uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
                dst[0] = straight((p >> 16) & 0xFF);
                dst[1] = straight((p >> 8) & 0xFF);
                dst[2] = straight(p & 0xFF);
                dst[3] = uint8_t(a);
            }
        }
        // Needs the whole cell written first, since it reads neighbours on all sides.
        BleedEdges(out, originX, originY);
    }
    cairo_surface_destroy(surface);
    return true;
}

} // namespace vosk::assets
