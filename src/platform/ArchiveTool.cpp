/*
 * Runs two commands over a resource archive: one prints a table of its records, the other turns a
 * single record into ordinary files. RunArchiveTool matches the arguments, opens the archive and
 * hands it to List or Extract, so both helpers expect an archive that is already open. Images and
 * fonts are inflated by ReadRecord and then decoded before their contents are used. Results of a
 * listing go to out and complaints to err; the exit code is 0 for success, 1 for a failed
 * operation and 2 for arguments that match no command.
 */
#include "platform/ArchiveTool.h"

#include <fstream>

#include "platform/ArchivePayload.h"
#include "platform/PictureFile.h"
#include "platform/TASDb.h"

namespace vosk {

namespace {

// Kinds other than image and font fall to the default, so a listing gives an unfamiliar kind no
// mark of its own.
const char* KindName(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Image:
        return "image";
    case RecordKind::Font:
        return "font";
    default:
        return "raw";
    }
}

int Usage(std::ostream& err)
{
    err << "usage: vosk-archive list FILE\n"
           "       vosk-archive extract FILE KEY OUT\n"
           "list prints KIND, KEY, BYTES (uncompressed) and PATTERNS per record, tab-separated;\n"
           "extract writes an image as PNG, a font as its atlas PNG plus OUT.metrics, raw bytes as they are.\n";
    return 2;
}

// Rows are printed as the walk goes on, so when a record fails, the rows before it have already
// reached out.
int List(TASDb& db, std::ostream& out, std::ostream& err)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < db.RecordCount(); ++i) {
        const TASDbRecord& rec = db.Record(i);
        // Fonts and raw records keep the dash and are listed without being inflated. An image must
        // be read and decoded, because its pattern count lies inside the payload.
        std::string patterns = "-";
        if (rec.Kind == RecordKind::Image) {
            ImagePayload image;
            std::string error;
            if (!db.ReadRecord(i, bytes)) {
                err << "vosk-archive: " << db.LastError() << "\n";
                return 1;
            }
            if (!DecodeImagePayload(bytes, image, error)) {
                err << "vosk-archive: " << db.FileName() << ": record " << i << " \"" << rec.Key << "\": " << error << "\n";
                return 1;
            }
            patterns = std::to_string(image.PatternCount);
        }
        out << KindName(rec.Kind) << '\t' << rec.Key << '\t' << rec.Size << '\t' << patterns << '\n';
    }
    return 0;
}

int Extract(TASDb& db, const std::string& key, const std::string& outPath, std::ostream& err)
{
    const int index = db.IndexOf(key);
    if (index < 0) {
        err << "vosk-archive: " << db.FileName() << ": no record \"" << key << "\"\n";
        return 1;
    }
    std::vector<uint8_t> bytes;
    if (!db.ReadRecord(index, bytes)) {
        err << "vosk-archive: " << db.LastError() << "\n";
        return 1;
    }
    const TASDbRecord& rec = db.Record(index);
    std::string error;
    // Prefix for decoding errors, whose text does not say which record is meant.
    const std::string where = db.FileName() + ": record " + std::to_string(index) + " \"" + rec.Key + "\": ";
    if (rec.Kind == RecordKind::Image) {
        ImagePayload image;
        if (!DecodeImagePayload(bytes, image, error)) {
            err << "vosk-archive: " << where << error << "\n";
            return 1;
        }
        if (!WritePngFile(outPath, image.TextureWidth, image.TextureHeight, image.Rgba.data(), error)) {
            err << "vosk-archive: " << error << "\n";
            return 1;
        }
        return 0;
    }
    if (rec.Kind == RecordKind::Font) {
        FontPayload font;
        if (!DecodeFontPayload(bytes, font, error)) {
            err << "vosk-archive: " << where << error << "\n";
            return 1;
        }
        // Coverage as opaque grey: readable in any picture viewer.
        std::vector<uint8_t> rgba(font.Coverage.size() * 4);
        // Each coverage byte becomes four: a value of 200 at index 3 fills bytes 12 to 14 with 200
        // and byte 15 with 255.
        for (size_t i = 0; i < font.Coverage.size(); ++i) {
            rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = font.Coverage[i];
            rgba[i * 4 + 3] = 255;
        }
        if (!WritePngFile(outPath, font.AtlasWidth, font.AtlasHeight, rgba.data(), error)) {
            err << "vosk-archive: " << error << "\n";
            return 1;
        }
        // The atlas picture is already written here, so a failure below leaves it on disk.
        std::ofstream metrics(outPath + ".metrics", std::ios::trunc);
        metrics << "line_height " << font.LineHeight << "\nascent " << font.Ascent << "\natlas " << font.AtlasWidth << ' '
                << font.AtlasHeight << "\n# glyph CODE X Y W H OFFSET_X OFFSET_Y ADVANCE\n";
        // Absent glyphs get no line, so a reader of the metrics must go by the code in each line,
        // not by its position.
        for (int code = 0; code < 256; ++code) {
            const TGlyph& g = font.Glyphs[code];
            if (g.Present)
                metrics << "glyph " << code << ' ' << g.X << ' ' << g.Y << ' ' << int(g.W) << ' ' << int(g.H) << ' '
                        << int(g.OffsetX) << ' ' << int(g.OffsetY) << ' ' << int(g.Advance) << '\n';
        }
        // Closing flushes the buffered text first, so the test also catches an error that shows up
        // only in the last write, such as a full disk.
        metrics.close();
        if (!metrics) {
            err << "vosk-archive: cannot write " << outPath << ".metrics\n";
            return 1;
        }
        return 0;
    }
    // A failed open needs no test of its own: it sets the stream's fail state, the write then does
    // nothing, and the check after close reports it.
    std::ofstream file(outPath, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    file.close();
    if (!file) {
        err << "vosk-archive: cannot write " << outPath << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int RunArchiveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // The arguments start at the command itself, without the program name.
    if (args.size() == 2 && args[0] == "list") {
        TASDb db(args[1]);
        if (!db.Open()) {
            err << "vosk-archive: " << db.LastError() << "\n";
            return 1;
        }
        return List(db, out, err);
    }
    if (args.size() == 4 && args[0] == "extract") {
        TASDb db(args[1]);
        if (!db.Open()) {
            err << "vosk-archive: " << db.LastError() << "\n";
            return 1;
        }
        return Extract(db, args[2], args[3], err);
    }
    return Usage(err);
}

} // namespace vosk
