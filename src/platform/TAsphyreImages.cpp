#include "platform/TAsphyreImages.h"

#include <algorithm>

#include "platform/ArchivePayload.h"
#include "platform/PictureFile.h"
#include "platform/TASDb.h"

namespace vosk {

TAsphyreImage* TAsphyreImages::Add(std::unique_ptr<TAsphyreImage> image)
{
    if (!image)
        return nullptr;
    TAsphyreImage* raw = image.get();
    ++m_generation;
    auto found = m_byName.find(std::string_view(raw->Name()));
    if (found != m_byName.end()) {
        // Same name: the new image takes the old one's place in the list.
        for (auto& item : m_items)
            if (item.get() == found->second) {
                item = std::move(image);
                break;
            }
        m_byName.erase(found);
    } else {
        m_items.push_back(std::move(image));
    }
    m_byName.emplace(raw->Name(), raw);
    return raw;
}

bool TAsphyreImages::LoadFromArchive(TASDb& archive)
{
    m_lastError.clear();
    if (!archive.IsOpen() && !archive.Open()) {
        m_lastError = archive.LastError();
        return false;
    }
    std::vector<uint8_t> bytes;
    for (int i = 0; i < archive.RecordCount(); ++i) {
        const TASDbRecord& rec = archive.Record(i);
        if (rec.Kind != RecordKind::Image)
            continue;
        if (!archive.ReadRecord(i, bytes)) {
            m_lastError = archive.LastError();
            return false;
        }
        ImagePayload payload;
        std::string error;
        if (!DecodeImagePayload(bytes, payload, error)) {
            m_lastError = archive.FileName() + ": record " + std::to_string(i) + " \"" + rec.Key + "\": " + error;
            return false;
        }
        auto image = std::make_unique<TAsphyreImage>(rec.Key, payload.PatternWidth, payload.PatternHeight,
            payload.PatternCount, payload.TextureWidth, payload.TextureHeight, std::move(payload.Rgba));
        image->SetVisibleSize(payload.VisibleWidth ? payload.VisibleWidth : payload.PatternWidth,
            payload.VisibleHeight ? payload.VisibleHeight : payload.PatternHeight);
        Add(std::move(image));
    }
    return true;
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

TAsphyreImage* TAsphyreImages::Image(std::string_view name) const
{
    auto found = m_byName.find(name);
    return found == m_byName.end() ? nullptr : found->second;
}

void TAsphyreImages::Remove(std::string_view name)
{
    auto found = m_byName.find(name);
    if (found == m_byName.end())
        return;
    TAsphyreImage* raw = found->second;
    m_byName.erase(found);
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(), [raw](const auto& item) { return item.get() == raw; }),
        m_items.end());
    ++m_generation;
}

void TAsphyreImages::Clear()
{
    m_byName.clear();
    m_items.clear();
    ++m_generation;
}

} // namespace vosk
