#pragma once

#include <functional>
#include <string>
#include <vector>

#include <cairo.h>

namespace vosk::assets {

// One picture of the game as drawing code. The compiler makes a surface of
// patternWidth x patternHeight for each pattern, clears it to transparent, calls draw with
// the pattern index, and packs the patterns into one image record named `name`.
struct ArtPicture {
    std::string name;      // the name the game looks it up by, e.g. "AquaPentagon.piece"
    std::string archive;   // "data" (Data/data.zqv) or "gdata" (Data/gdata.zqv)
    int patternWidth = 0;
    int patternHeight = 0;
    int patternCount = 1;
    std::function<void(cairo_t* cr, int pattern)> draw;
};

// Every picture of the game, in a fixed order (the archive is written in this order).
std::vector<ArtPicture> AllPictures();

} // namespace vosk::assets
