/*
 * Builds named pictures from archive records or single picture files; both paths end in Add, which
 * hands ownership to the list. Add, Remove and Clear move m_generation on, which tells holders of
 * cached image pointers to look them up again. Loaders leave the reason for a failure in
 * m_lastError.
 */
#include "platform/TAsphyreImages.h"

#include "platform/ArchivePayload.h"
#include "platform/ArchiveRecords.h"
#include "platform/PictureFile.h"
#include "platform/TASDb.h"

namespace vosk {

TAsphyreImage* TAsphyreImages::Add(std::unique_ptr<TAsphyreImage> image)
{
    if (!image)
        return nullptr;
    // Counts a same-name replacement too, where a pointer cached earlier would otherwise still be
    // taken as current.
    ++m_generation;
    return m_items.Add(std::move(image));
}

bool TAsphyreImages::LoadFromArchive(TASDb& archive)
{
    return LoadRecordsOfKind(archive, RecordKind::Image, m_lastError,
        [this](const TASDbRecord& rec, std::vector<uint8_t>& bytes, std::string& error) {
            ImagePayload payload;
            if (!DecodeImagePayload(bytes, payload, error))
                return false;
            auto image = std::make_unique<TAsphyreImage>(rec.Key, payload.PatternWidth, payload.PatternHeight,
                payload.PatternCount, payload.TextureWidth, payload.TextureHeight, std::move(payload.Rgba));
            // A zero visible size stands for the whole pattern, judged per axis: a 64x64 pattern
            // with visible 0x48 becomes 64x48.
            image->SetVisibleSize(payload.VisibleWidth ? payload.VisibleWidth : payload.PatternWidth,
                payload.VisibleHeight ? payload.VisibleHeight : payload.PatternHeight);
            Add(std::move(image));
            return true;
        });
}

bool TAsphyreImages::LoadFromFile(const std::string& path, const std::string& name)
{
    m_lastError.clear();
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!LoadPictureFile(path, w, h, rgba, m_lastError))
        return false;
    Add(std::make_unique<TAsphyreImage>(name, w, h, 1, w, h, std::move(rgba)));
    return true;
}

void TAsphyreImages::Remove(std::string_view name)
{
    if (m_items.Remove(name))
        ++m_generation;
}

void TAsphyreImages::Clear()
{
    m_items.Clear();
    ++m_generation;
}

} // namespace vosk
