// Feeds arbitrary bytes to the archive reader and the record decoders: they must refuse what is
// broken without crashing or reading past the end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ArchivePayload.h"
#include "platform/TASDb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vosk::TASDb db("fuzz.zqv");
    if (!db.OpenBytes(std::vector<uint8_t>(data, data + size)))
        return 0;
    std::vector<uint8_t> bytes;
    for (int i = 0; i < db.RecordCount(); ++i) {
        if (!db.ReadRecord(i, bytes))
            continue;
        std::string error;
        if (db.Record(i).Kind == vosk::RecordKind::Image) {
            vosk::ImagePayload image;
            vosk::DecodeImagePayload(bytes, image, error);
        } else if (db.Record(i).Kind == vosk::RecordKind::Font) {
            vosk::FontPayload font;
            vosk::DecodeFontPayload(bytes, font, error);
        }
    }
    db.IndexOf("a");
    return 0;
}
