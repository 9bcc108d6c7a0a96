// soundc: makes the game's sound effects (WAV) and music modules (XM) from text recipes.
//   soundc wav <recipe.txt> <out.wav>
//   soundc xm <song.txt> <out.xm>
#include "Effect.h"
#include "Song.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

std::string ReadText(const std::string& path)
{
    // Binary mode hands line endings to the parsers as they are stored. An empty file gives an
    // empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // If the open fails, the stream is already in a failed state and write does nothing, so the
    // check below reports that case too.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace vosk::soundc;
    if (argc != 4 || (std::string(argv[1]) != "wav" && std::string(argv[1]) != "xm")) {
        std::fprintf(stderr, "usage: soundc wav <recipe.txt> <out.wav>\n       soundc xm <song.txt> <out.xm>\n");
        return 2;
    }
    const std::string mode = argv[1];
    try {
        if (mode == "wav") {
            WriteWav(argv[3], RenderEffect(ParseEffect(ReadText(argv[2]))));
        } else {
            Song song = ParseSong(ReadText(argv[2]));
            // Must come before WriteXm, which takes each instrument's sample data and its length
            // from the rendered instrument.
            for (Instrument& instrument : song.Instruments)
                RenderSample(instrument);
            WriteBytes(argv[3], WriteXm(song));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "soundc: %s: %s\n", argv[2], error.what());
        // Leaves no output behind after a failure. This also deletes a file from an earlier run,
        // even when the recipe could not be read and nothing was written.
        std::remove(argv[3]);
        return 1;
    }
    return 0;
}
