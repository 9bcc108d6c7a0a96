// vosk-assetc: builds the game's data files from the sources under assets/ and the
// pictures' drawing code.
//
//   vosk-assetc archive --name NAME --out FILE [--pictures] [--fonts LIST --face PATH...]
//                       [--particles TEMPLATE.txt...]
//   vosk-assetc story --out FILE SOURCE.txt...
//
// "archive" writes one resource archive: the pictures whose archive is NAME, the fonts of
// LIST whose archive is NAME (rendered from the face files given), and the particle
// templates (each TEMPLATE.txt becomes the record TEMPLATE.pss).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assetc/FontCompiler.h"
#include "assetc/ParticleTemplate.h"
#include "assetc/PicturePacker.h"
#include "assetc/StoryCompiler.h"
#include "platform/ArchiveWriter.h"

#ifndef VOSK_ASSETC_HAVE_ART
// Without the art sources only --pictures is refused, with an error at run time; fonts, particles
// and the story still build.
#define VOSK_ASSETC_HAVE_ART 0
#endif

using namespace vosk;
using namespace vosk::assets;

namespace {

// Turns the command line into one output file: a resource archive or the compiled story. main
// picks the command and hands the remaining words to BuildArchive or BuildStory, which parse their
// own options, gather all the input in memory and write the output as the last step. The first
// failure ends the run through Error with status 1, a wrong command line through Usage with status
// 2, so a build script can tell the two apart. Because the writing comes last, a bad source is
// reported before the output file is touched.
int Usage()
{
    std::fprintf(stderr,
        "usage: vosk-assetc archive --name NAME --out FILE [--pictures] [--fonts LIST --face PATH...]\n"
        "                           [--particles TEMPLATE.txt...]\n"
        "       vosk-assetc story --out FILE SOURCE.txt...\n");
    return 2;
}

int Error(const std::string& message)
{
    std::fprintf(stderr, "vosk-assetc: %s\n", message.c_str());
    return 1;
}

// Returns false only when the file cannot be opened, and then leaves out as it was; an empty file
// reads as an empty string. Binary mode keeps the bytes unchanged.
bool ReadFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

std::string BaseName(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Options may come in any order and only --name and --out are required. The records go into the
// archive as pictures, then fonts, then particle templates, whatever the order of the options.
int BuildArchive(const std::vector<std::string>& args)
{
    std::string name, out, fontList;
    bool pictures = false;
    std::vector<std::string> faces, particles;
    // Points at the vector that takes the bare words that follow. It is null until --particles and
    // is reset by the other options, so a stray word after "--out FILE" ends in Usage.
    std::vector<std::string>* list = nullptr;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word as the option's value and moves i onto it, so the loop does not read
        // it again as an option. False means the command line ended too early.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size())
                return false;
            into = args[++i];
            return true;
        };
        if (a == "--name") {
            if (!value(name))
                return Usage();
            list = nullptr;
        } else if (a == "--out") {
            if (!value(out))
                return Usage();
            list = nullptr;
        } else if (a == "--fonts") {
            if (!value(fontList))
                return Usage();
            list = nullptr;
        } else if (a == "--face") {
            std::string face;
            if (!value(face))
                return Usage();
            faces.push_back(face);
            list = nullptr;
        } else if (a == "--pictures") {
            pictures = true;
            list = nullptr;
        } else if (a == "--particles") {
            list = &particles;
        } else if (list && a.rfind("--", 0) != 0) {
            list->push_back(a);
        } else {
            return Usage();
        }
    }
    if (name.empty() || out.empty())
        return Usage();

    ArchiveWriter writer;

    if (pictures) {
#if VOSK_ASSETC_HAVE_ART
        PicturePacker packer;
        for (const ArtPicture& picture : AllPictures()) {
            // A picture meant for no archive would silently go missing from the game.
            if (picture.archive != "data" && picture.archive != "gdata")
                return Error("picture '" + picture.name + "' names archive '" + picture.archive
                    + "'; pictures go to data or gdata");
            // This filter comes after the check above, so a wrong archive name stops a "data"
            // build as well as a "gdata" build.
            if (picture.archive != name)
                continue;
            PackedImage image;
            if (!packer.Pack(picture, image))
                return Error(packer.Error());
            writer.AddImage(picture.name, image.PatternWidth, image.PatternHeight, image.PatternCount,
                image.TextureWidth, image.TextureHeight, image.Rgba);
        }
#else
        return Error("this build has no pictures (tools/assetc/art is missing)");
#endif
    }

    if (!fontList.empty()) {
        std::string text;
        if (!ReadFile(fontList, text))
            return Error("cannot read the font list " + fontList);
        FontCompiler fonts;
        std::vector<FontSpec> specs;
        if (!fonts.ParseList(text, fontList, specs))
            return Error(fonts.Error());
        for (const FontSpec& spec : specs) {
            // Skipped before the face is looked up, so a font meant for another archive needs no
            // --face file in this run.
            if (spec.Archive != name)
                continue;
            std::string face = FindFace(spec.Face, faces);
            if (face.empty())
                return Error(fontList + ":" + std::to_string(spec.Line) + ": no face file matches '" + spec.Face
                    + "' (install the font package, e.g. fonts-dejavu-core or fonts-comfortaa)");
            BitmapFont font;
            if (!fonts.Render(spec, face, font))
                return Error(fonts.Error());
            writer.AddFont(spec.Name, font.LineHeight, font.Ascent, font.Glyphs, font.AtlasWidth, font.AtlasHeight,
                font.Coverage);
        }
    }

    for (const std::string& path : particles) {
        std::string text;
        if (!ReadFile(path, text))
            return Error("cannot read the particle template " + path);
        ParticleTemplate pss;
        if (!pss.Parse(text, path))
            return Error(pss.Error());
        // The record key drops the directories and the last extension only: "fx/spark.v2.txt"
        // gives "spark.v2.txt", then "spark.v2", and is stored as "spark.v2.pss".
        std::string key = BaseName(path);
        if (size_t dot = key.rfind('.'); dot != std::string::npos)
            key.erase(dot);
        writer.AddRaw(key + ".pss", std::vector<uint8_t>(pss.Bytes().begin(), pss.Bytes().end()));
    }

    std::string error;
    // The only step that uses the output path; every error above returns before it.
    if (!writer.Save(out, error))
        return Error(error);
    return 0;
}

int BuildStory(const std::vector<std::string>& args)
{
    std::string out;
    std::vector<std::string> sources;
    for (size_t i = 0; i < args.size(); ++i) {
        // An --out with no word after it fails this test and falls to the next branch, which
        // rejects it as an unknown option.
        if (args[i] == "--out" && i + 1 < args.size())
            out = args[++i];
        else if (args[i].rfind("--", 0) == 0)
            return Usage();
        else
            sources.push_back(args[i]);
    }
    if (out.empty() || sources.empty())
        return Usage();
    // One compiler takes all the sources, so the story may be split over several files. Check runs
    // once, after the last of them has been parsed.
    StoryCompiler story;
    for (const std::string& path : sources) {
        std::string text;
        if (!ReadFile(path, text))
            return Error("cannot read the story source " + path);
        if (!story.Parse(text, path))
            return Error(story.Error());
    }
    if (!story.Check())
        return Error(story.Error());

    // The story is written beside its target and renamed over it, so a failed write leaves the
    // previous output in place. The inner block closes the file before the rename.
    const std::string temp = out + ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file << story.Write();
        // One test covers opening, writing and flushing, since a stream that failed earlier is
        // still in its failed state here.
        if (!file.flush())
            return Error("cannot write " + temp);
    }
    if (std::rename(temp.c_str(), out.c_str()) != 0)
        return Error("cannot replace " + out);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    const std::string command = argv[1];
    // With no words after the command this is an empty range, and both commands answer it with the
    // usage text.
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "archive")
        return BuildArchive(args);
    if (command == "story")
        return BuildStory(args);
    return Usage();
}
