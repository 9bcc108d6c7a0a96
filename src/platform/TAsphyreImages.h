#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/NamedList.h"
#include "platform/TAsphyreImage.h"

namespace vosk {

class TASDb;

// The list of named images. Names are looked up ignoring case; a later load of an existing
// name replaces the earlier image.
class TAsphyreImages {
public:
    // Loads every image record of the archive. False (with LastError set) when the archive is
    // not open or one of its image records is broken; an archive without images succeeds.
    bool LoadFromArchive(TASDb& archive);
    // Loads one picture file (BMP, TGA, JPEG or PNG) as a single-pattern image.
    bool LoadFromFile(const std::string& path, const std::string& name);
    TAsphyreImage* Add(std::unique_ptr<TAsphyreImage> image);

    TAsphyreImage* Image(std::string_view name) const { return m_items.Find(name); } // nullptr when missing
    int Count() const { return m_items.Count(); }
    TAsphyreImage* Item(int index) const { return m_items.Item(index); }
    void Remove(std::string_view name);
    void Clear();
    const std::string& LastError() const { return m_lastError; }
    // Changes whenever an image is added, replaced or removed; holders of cached pointers
    // look their image up again when it moves.
    uint32_t Generation() const { return m_generation; }

private:
    uint32_t m_generation = 1;
    TNamedList<TAsphyreImage> m_items;
    std::string m_lastError;
};

} // namespace vosk
