#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vosk {

// Picture files as RGBA8 with straight alpha, rows top to bottom. The format is told by the
// bytes, not the file name: BMP, PNG and JPEG by their signatures, anything else is tried as TGA.
bool DecodePicture(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint8_t>& rgba,
    std::string& error);
bool LoadPictureFile(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba, std::string& error);
bool WritePngFile(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error);

} // namespace vosk
