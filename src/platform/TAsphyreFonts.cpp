/*
 * Turns the font records of an archive into named fonts, each owning an atlas image built from the
 * record's coverage bytes.
 */
#include "platform/TAsphyreFonts.h"

#include "platform/ArchivePayload.h"
#include "platform/ArchiveRecords.h"
#include "platform/TASDb.h"
#include "platform/TAsphyreImage.h"

namespace vosk {

bool TAsphyreFonts::LoadFromArchive(TASDb& archive)
{
    return LoadRecordsOfKind(archive, RecordKind::Font, m_lastError,
        [this](const TASDbRecord& rec, const std::vector<uint8_t>& bytes, std::string& error) {
            FontPayload payload;
            if (!DecodeFontPayload(bytes, payload, error))
                return false;
            // The atlas is white; the coverage becomes its alpha, so the vertex colours tint it.
            std::vector<uint8_t> rgba(payload.Coverage.size() * 4, 255);
            // Alpha is the fourth byte of an RGBA pixel, so the coverage of pixel 2 lands at byte
            // 11.
            for (size_t p = 0; p < payload.Coverage.size(); ++p)
                rgba[p * 4 + 3] = payload.Coverage[p];
            auto atlas = std::make_unique<TAsphyreImage>(rec.Key + ".atlas", payload.AtlasWidth,
                payload.AtlasHeight, 1, payload.AtlasWidth, payload.AtlasHeight, std::move(rgba));
            // Each font joins the list as soon as it is decoded, so those added before a broken
            // record stay there.
            Add(std::make_unique<TAsphyreFont>(rec.Key, payload.LineHeight, payload.Ascent, payload.Glyphs,
                std::move(atlas)));
            return true;
        });
}

} // namespace vosk
