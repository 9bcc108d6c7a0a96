/*
 * Draws one pattern of a picture into an in-memory cairo surface and hands its pixels to the art
 * tests. All drawing happens in the constructor, so the accessors only read a finished surface
 * that stays the same until the destructor frees it.
 */
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "assetc/ArtPicture.h"

namespace vosk::test {

// One rendered pattern, as the asset compiler makes it: a cleared ARGB surface.
class Rendered {
public:
    Rendered(const vosk::assets::ArtPicture& p, int pattern)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.patternWidth, p.patternHeight))
    {
        cairo_t* cr = cairo_create(surface_);
        p.draw(cr, pattern);
        // The status has to be read here: the context that records a drawing error is destroyed on
        // the next line.
        status_ = cairo_status(cr);
        cairo_destroy(cr);
        // Cairo requires a flush before the surface's memory is read directly, as Pixel and Bytes
        // do.
        cairo_surface_flush(surface_);
    }
    ~Rendered() { cairo_surface_destroy(surface_); }
    // A copy would hold the same surface pointer and destroy it a second time.
    Rendered(const Rendered&) = delete;
    Rendered& operator=(const Rendered&) = delete;

    int Width() const { return cairo_image_surface_get_width(surface_); }
    int Height() const { return cairo_image_surface_get_height(surface_); }
    // There is no bounds check, so x and y must lie inside Width and Height. The stride counts
    // bytes, hence the cast to 32-bit pixels only after the row is found.
    uint32_t Pixel(int x, int y) const
    {
        auto* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        return reinterpret_cast<const uint32_t*>(row)[x];
    }
    int Alpha(int x, int y) const { return Pixel(x, y) >> 24; }
    // Luminance of the premultiplied pixel (black where transparent).
    double Luma(int x, int y) const
    {
        uint32_t p = Pixel(x, y);
        return 0.299 * ((p >> 16) & 0xFF) + 0.587 * ((p >> 8) & 0xFF) + 0.114 * (p & 0xFF);
    }
    cairo_status_t Status() const { return status_; }
    std::vector<uint8_t> Bytes() const
    {
        const uint8_t* d = cairo_image_surface_get_data(surface_);
        return std::vector<uint8_t>(d, d + cairo_image_surface_get_stride(surface_) * Height());
    }

private:
    cairo_surface_t* surface_;
    cairo_status_t status_ = CAIRO_STATUS_SUCCESS;
};

} // namespace vosk::test
