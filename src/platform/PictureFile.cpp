/*
 * Turns the bytes of a picture into tightly packed RGBA8 rows, and writes such rows out as PNG.
 * LoadPictureFile reads a file under a size limit and hands the bytes to DecodePicture, which
 * picks one decoder by the leading bytes. The decoders report through the same width, height, rgba
 * and error references, and check the size in the header before they allocate the pixels.
 * DecodePicture clears what a failed decoder left behind, so a failure there yields no half-filled
 * picture.
 */
#include "platform/PictureFile.h"

#include "platform/FileRead.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <SDL.h>
#include <jpeglib.h>
#include <png.h>

namespace vosk {

namespace {

// Far beyond any picture of the game, and small enough that a forged header cannot make us
// reserve gigabytes.
constexpr int MaxSide = 8192;
constexpr size_t MaxPixels = size_t(16) << 20;

// The sides are tested before the product, which therefore stays within 8192 x 8192 and cannot
// overflow. Both limits count: 8192 x 2048 is exactly MaxPixels and passes, while 8192 x 4096
// passes by its sides but is refused by its area.
bool TooLarge(size_t w, size_t h)
{
    return w == 0 || h == 0 || w > size_t(MaxSide) || h > size_t(MaxSide) || w * h > MaxPixels;
}

bool DecodeBmp(const std::vector<uint8_t>& bytes, int& w, int& h, std::vector<uint8_t>& rgba, std::string& error)
{
    // SDL sizes its surface from the header before reading any pixel; check the header first.
    if (bytes.size() < 26) {
        error = "broken BMP: header cut short";
        return false;
    }
    auto get32 = [&](size_t at) {
        return int32_t(uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16
            | uint32_t(bytes[at + 3]) << 24);
    };
    const int32_t infoSize = get32(14);
    int64_t bw, bh;
    // The old 12-byte info header holds unsigned 16-bit sides at offsets 18 and 20; the later ones
    // hold signed 32-bit sides at 18 and 22. The last byte read is thus 25, hence the minimum of
    // 26 bytes above.
    if (infoSize == 12) {
        bw = bytes[18] | (bytes[19] << 8);
        bh = bytes[20] | (bytes[21] << 8);
    } else {
        bw = get32(18);
        bh = get32(22);
    }
    // A negative height marks a BMP stored top-down, so it is valid and only its magnitude is
    // measured.
    if (bw <= 0 || bh == 0 || bh == INT32_MIN || TooLarge(size_t(bw), size_t(bh < 0 ? -bh : bh))) {
        error = "BMP size out of range";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 makes SDL close the stream itself, on failure too, so it must not be closed again
    // here.
    SDL_Surface* surface = rw ? SDL_LoadBMP_RW(rw, 1) : nullptr;
    if (!surface) {
        error = std::string("broken BMP: ") + SDL_GetError();
        return false;
    }
    // RGBA32 names the byte order R, G, B, A in memory on any endianness, which is the order the
    // rows are copied out in.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!converted) {
        error = std::string("cannot convert BMP: ") + SDL_GetError();
        return false;
    }
    w = converted->w;
    h = converted->h;
    rgba.resize(size_t(w) * size_t(h) * 4);
    SDL_LockSurface(converted);
    // A surface row may be padded, so pitch can exceed w * 4; copying row by row drops the
    // padding.
    for (int y = 0; y < h; ++y)
        std::memcpy(&rgba[size_t(y) * size_t(w) * 4], static_cast<uint8_t*>(converted->pixels) + size_t(y) * size_t(converted->pitch),
            size_t(w) * 4);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

bool DecodePng(const std::vector<uint8_t>& bytes, int& w, int& h, std::vector<uint8_t>& rgba, std::string& error)
{
    png_image image;
    // libpng's simplified API needs the structure zeroed and its version set before the first
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = std::string("broken PNG: ") + image.message;
        return false;
    }
    // The header has been read but no pixels yet. From here libpng holds memory for the image, so
    // leaving early has to free it.
    if (TooLarge(image.width, image.height)) {
        png_image_free(&image);
        error = "PNG size out of range";
        return false;
    }
    // Setting the format between the two read calls makes libpng convert whatever the file stores,
    // be it palette, grey or 16-bit, to 8-bit RGBA. The zero stride passed below means packed
    // rows, top first.
    image.format = PNG_FORMAT_RGBA;
    w = int(image.width);
    h = int(image.height);
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        error = std::string("broken PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

// Manager must stay the first member: libjpeg knows only a pointer to it, and JpegExit casts that
// pointer back to the whole structure.
struct JpegError {
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return. The message is formatted before the jump,
// while the state it describes is still in place.
void JpegExit(j_common_ptr info)
{
    auto* err = reinterpret_cast<JpegError*>(info->err);
    err->Manager.format_message(info, err->Message);
    std::longjmp(err->Jump, 1);
}

// Takes the place of libjpeg's own output of warnings and traces; as it does nothing, a mere
// warning does not stop the decoding.
void JpegSilence(j_common_ptr, int) { }

// Kept free of C++ objects with destructors: libjpeg reports errors by longjmp.
bool DecodeJpegInto(const uint8_t* data, size_t size, int& w, int& h, std::vector<uint8_t>& rgb, char* message)
{
    jpeg_decompress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.Manager);
    err.Manager.error_exit = JpegExit;
    err.Manager.emit_message = JpegSilence;
    err.Message[0] = 0;
    // setjmp yields 0 when first called; a libjpeg error later on comes back here with 1. The
    // vector being filled belongs to the caller, so the jump skips no destructor of it.
    if (setjmp(err.Jump)) {
        jpeg_destroy_decompress(&info);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.Message);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // The size is known once the header is read, and is checked before jpeg_start_decompress sets
    // up the decoder's working buffers.
    if (TooLarge(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        std::snprintf(message, JMSG_LENGTH_MAX, "JPEG size %u x %u out of range", unsigned(info.image_width),
            unsigned(info.image_height));
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3 || info.output_width == 0 || info.output_height == 0
        || info.output_width > MaxSide || info.output_height > MaxSide) {
        jpeg_destroy_decompress(&info);
        std::snprintf(message, JMSG_LENGTH_MAX, "unsupported JPEG colour layout or size");
        return false;
    }
    w = int(info.output_width);
    h = int(info.output_height);
    rgb.resize(size_t(w) * size_t(h) * 3);
    // jpeg_read_scanlines advances output_scanline itself, so the row address is worked out anew
    // from it on each pass.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &rgb[size_t(info.output_scanline) * size_t(w) * 3];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool DecodeJpeg(const std::vector<uint8_t>& bytes, int& w, int& h, std::vector<uint8_t>& rgba, std::string& error)
{
    std::vector<uint8_t> rgb;
    char message[JMSG_LENGTH_MAX] = {};
    if (!DecodeJpegInto(bytes.data(), bytes.size(), w, h, rgb, message)) {
        error = std::string("broken JPEG: ") + message;
        return false;
    }
    // JPEG has no alpha, so the three-byte pixels are widened to four with full opacity.
    rgba.resize(size_t(w) * size_t(h) * 4);
    for (size_t i = 0, n = size_t(w) * size_t(h); i < n; ++i) {
        rgba[i * 4] = rgb[i * 3];
        rgba[i * 4 + 1] = rgb[i * 3 + 1];
        rgba[i * 4 + 2] = rgb[i * 3 + 2];
        rgba[i * 4 + 3] = 255;
    }
    return true;
}

// Truecolor, greyscale and colour-mapped TGA, plain or run-length encoded.
bool DecodeTga(const std::vector<uint8_t>& bytes, int& w, int& h, std::vector<uint8_t>& rgba, std::string& error)
{
    if (bytes.size() < 18) {
        error = "unknown picture format (too short for TGA)";
        return false;
    }
    const uint8_t* p = bytes.data();
    const int idLength = p[0], mapType = p[1], type = p[2];
    const int mapFirst = p[3] | (p[4] << 8), mapLength = p[5] | (p[6] << 8), mapDepth = p[7];
    w = p[12] | (p[13] << 8);
    h = p[14] | (p[15] << 8);
    const int depth = p[16], descriptor = p[17];
    // Bit 3 of the type marks run-length encoding and the rest gives the kind: type 10 becomes
    // base 2, truecolor, with rle set.
    const int base = type & ~8;
    const bool rle = (type & 8) != 0;
    // TGA has no signature at its start, so these plausibility checks stand in for one; bytes of
    // an unknown format usually end here, which is why the message names all four formats.
    if (mapType > 1 || (base != 1 && base != 2 && base != 3) || w == 0 || h == 0) {
        error = "unknown picture format (not BMP, PNG, JPEG or TGA)";
        return false;
    }
    if ((base == 1 && (mapType != 1 || depth != 8)) || (base == 2 && depth != 15 && depth != 16 && depth != 24 && depth != 32)
        || (base == 3 && depth != 8)) {
        error = "unsupported TGA layout (type " + std::to_string(type) + ", " + std::to_string(depth) + " bits)";
        return false;
    }
    if (TooLarge(size_t(w), size_t(h))) {
        error = "TGA size " + std::to_string(w) + " x " + std::to_string(h) + " out of range";
        return false;
    }
    // The low four descriptor bits count the alpha bits. When they are zero, the fourth byte or
    // the top bit of a pixel is ignored and the pixel becomes opaque.
    const bool hasAlpha = (descriptor & 15) != 0;
    // Serves both pixels and colour map entries. TGA stores blue first, so the channels are
    // swapped; five-bit channels are stretched to the full range, so that 0x7C00 gives red 31 *
    // 255 / 31 = 255 and no green or blue.
    auto toRgba = [&](const uint8_t* px, int bits, uint8_t* out) {
        switch (bits) {
        case 8:
            out[0] = out[1] = out[2] = px[0];
            out[3] = 255;
            break;
        case 15:
        case 16: {
            const int v = px[0] | (px[1] << 8);
            out[0] = uint8_t(((v >> 10) & 31) * 255 / 31);
            out[1] = uint8_t(((v >> 5) & 31) * 255 / 31);
            out[2] = uint8_t((v & 31) * 255 / 31);
            out[3] = (bits == 16 && hasAlpha) ? ((v & 0x8000) ? 255 : 0) : 255;
            break;
        }
        default:
            out[0] = px[2];
            out[1] = px[1];
            out[2] = px[0];
            out[3] = (bits == 32 && hasAlpha) ? px[3] : 255;
        }
    };

    size_t pos = 18 + size_t(idLength);
    std::vector<uint8_t> palette;
    // A colour map may also accompany a picture that does not use it; it is then not decoded, but
    // pos must still move past it to reach the pixels.
    if (mapType == 1) {
        if (mapDepth != 15 && mapDepth != 16 && mapDepth != 24 && mapDepth != 32) {
            error = "unsupported TGA colour map depth " + std::to_string(mapDepth);
            return false;
        }
        const size_t entry = size_t((mapDepth + 7) / 8);
        if (pos + entry * size_t(mapLength) > bytes.size()) {
            error = "TGA colour map runs past the end of the file";
            return false;
        }
        if (base == 1) {
            // The map may start at a later index than 0. Entries below mapFirst stay zero, so
            // pixel values can index the palette directly, and those low ones come out transparent
            // black.
            palette.resize(size_t(mapFirst + mapLength) * 4, 0);
            for (int i = 0; i < mapLength; ++i)
                toRgba(p + pos + entry * size_t(i), mapDepth, &palette[size_t(mapFirst + i) * 4]);
        }
        pos += entry * size_t(mapLength);
    }
    const size_t bpp = size_t((depth + 7) / 8);
    const size_t count = size_t(w) * size_t(h);
    // Refuse before allocating when the file cannot hold that many pixels: a run packet covers
    // at most 128 of them.
    const size_t left = pos <= bytes.size() ? bytes.size() - pos : 0;
    // A run-length packet takes at least 1 + bpp bytes. For 300 pixels of 24 bits that means (300
    // + 127) / 128 = 3 packets of 4 bytes, so fewer than 12 bytes cannot be enough.
    if ((!rle && left / bpp < count) || (rle && left < (count + 127) / 128 * (1 + bpp))) {
        error = "TGA pixel data runs past the end of the file";
        return false;
    }
    std::vector<uint8_t> pixels(count * 4);
    // Writes pixel i in file order. An index past the palette gives transparent black instead of
    // reading beyond it.
    auto put = [&](size_t i, const uint8_t* px) {
        if (base == 1) {
            const size_t index = px[0];
            if (index * 4 + 3 < palette.size())
                std::memcpy(&pixels[i * 4], &palette[index * 4], 4);
            else
                std::memset(&pixels[i * 4], 0, 4);
        } else {
            toRgba(px, depth, &pixels[i * 4]);
        }
    };
    size_t i = 0;
    while (i < count) {
        if (!rle) {
            if (pos + bpp > bytes.size())
                break;
            put(i++, p + pos);
            pos += bpp;
            continue;
        }
        if (pos >= bytes.size())
            break;
        const uint8_t header = p[pos++];
        // The low seven bits hold the length less one: 0x82 repeats one pixel 3 times, while 0x02
        // is followed by 3 separate pixels. Packets may cross row ends, as pixels are counted over
        // the whole picture.
        const size_t run = size_t(header & 127) + 1;
        if (header & 128) {
            if (pos + bpp > bytes.size())
                break;
            for (size_t k = 0; k < run && i < count; ++k)
                put(i++, p + pos);
            pos += bpp;
        } else {
            for (size_t k = 0; k < run && i < count; ++k) {
                if (pos + bpp > bytes.size())
                    break;
                put(i++, p + pos);
                pos += bpp;
            }
            // The break above leaves only the inner loop; this one ends the decoding, and the
            // check on i below reports the missing pixels.
            if (pos + bpp > bytes.size() && i < count)
                break;
        }
    }
    if (i < count) {
        error = "TGA pixel data runs past the end of the file";
        return false;
    }
    // Rows are stored bottom-up unless the descriptor says top-down; bit 4 mirrors columns.
    const bool topDown = (descriptor & 0x20) != 0, rightToLeft = (descriptor & 0x10) != 0;
    rgba.resize(count * 4);
    for (int y = 0; y < h; ++y) {
        // For a bottom-up picture of 3 rows, output row 0 takes stored row 2.
        const int sy = topDown ? y : h - 1 - y;
        for (int x = 0; x < w; ++x) {
            const int sx = rightToLeft ? w - 1 - x : x;
            std::memcpy(&rgba[(size_t(y) * size_t(w) + size_t(x)) * 4], &pixels[(size_t(sy) * size_t(w) + size_t(sx)) * 4], 4);
        }
    }
    return true;
}

} // namespace

// Each signature test checks the length first, so short or empty input falls through to DecodeTga,
// which refuses it. TGA has to come last, having no signature to test.
bool DecodePicture(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint8_t>& rgba,
    std::string& error)
{
    width = height = 0;
    rgba.clear();
    bool ok;
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        ok = DecodeBmp(bytes, width, height, rgba, error);
    else if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0)
        ok = DecodePng(bytes, width, height, rgba, error);
    else if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        ok = DecodeJpeg(bytes, width, height, rgba, error);
    else
        ok = DecodeTga(bytes, width, height, rgba, error);
    if (ok && TooLarge(size_t(width), size_t(height))) {
        error = "picture size " + std::to_string(width) + " x " + std::to_string(height) + " out of range";
        ok = false;
    }
    // A decoder may have set the size or grown rgba before it failed, as DecodePng does when the
    // pixel data is broken.
    if (!ok) {
        width = height = 0;
        rgba.clear();
    }
    return ok;
}

// If the read fails, width, height and rgba keep their earlier values; if decoding fails, they are
// reset and the path is put before the error.
bool LoadPictureFile(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (ReadFileLimited(path, FileLimits::PictureFile, bytes, &error) != FileReadResult::Ok)
        return false;
    if (!DecodePicture(bytes, width, height, rgba, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// rgba must hold width * height * 4 bytes in packed rows, top first, since the stride is passed as
// 0. The sides are not checked against TooLarge here.
bool WritePngFile(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba, 0, nullptr)) {
        error = path + ": cannot write PNG: " + image.message;
        return false;
    }
    return true;
}

} // namespace vosk
