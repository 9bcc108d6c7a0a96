#include "platform/TAsphyreFonts.h"

#include <algorithm>

#include "platform/ArchivePayload.h"
#include "platform/TASDb.h"
#include "platform/TAsphyreImage.h"

namespace vosk {

TAsphyreFont* TAsphyreFonts::Add(std::unique_ptr<TAsphyreFont> font)
{
    if (!font)
        return nullptr;
    TAsphyreFont* raw = font.get();
    auto found = m_byName.find(std::string_view(raw->Name()));
    if (found != m_byName.end()) {
        for (auto& item : m_items)
            if (item.get() == found->second) {
                item = std::move(font);
                break;
            }
        m_byName.erase(found);
    } else {
        m_items.push_back(std::move(font));
    }
    m_byName.emplace(raw->Name(), raw);
    return raw;
}

bool TAsphyreFonts::LoadFromArchive(TASDb& archive)
{
    m_lastError.clear();
    if (!archive.IsOpen() && !archive.Open()) {
        m_lastError = archive.LastError();
        return false;
    }
    std::vector<uint8_t> bytes;
    for (int i = 0; i < archive.RecordCount(); ++i) {
        const TASDbRecord& rec = archive.Record(i);
        if (rec.Kind != RecordKind::Font)
            continue;
        if (!archive.ReadRecord(i, bytes)) {
            m_lastError = archive.LastError();
            return false;
        }
        FontPayload payload;
        std::string error;
        if (!DecodeFontPayload(bytes, payload, error)) {
            m_lastError = archive.FileName() + ": record " + std::to_string(i) + " \"" + rec.Key + "\": " + error;
            return false;
        }
        // The atlas is white; the coverage becomes its alpha, so the vertex colours tint it.
        std::vector<uint8_t> rgba(payload.Coverage.size() * 4, 255);
        for (size_t p = 0; p < payload.Coverage.size(); ++p)
            rgba[p * 4 + 3] = payload.Coverage[p];
        auto atlas = std::make_unique<TAsphyreImage>(rec.Key + ".atlas", payload.AtlasWidth, payload.AtlasHeight, 1,
            payload.AtlasWidth, payload.AtlasHeight, std::move(rgba));
        Add(std::make_unique<TAsphyreFont>(rec.Key, payload.LineHeight, payload.Ascent, payload.Glyphs, std::move(atlas)));
    }
    return true;
}

TAsphyreFont* TAsphyreFonts::Font(std::string_view name) const
{
    auto found = m_byName.find(name);
    return found == m_byName.end() ? nullptr : found->second;
}

void TAsphyreFonts::Clear()
{
    m_byName.clear();
    m_items.clear();
}

} // namespace vosk
