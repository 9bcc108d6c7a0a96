#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/NamedList.h"
#include "platform/TAsphyreFont.h"

namespace vosk {

class TASDb;

// The list of named bitmap fonts; names are looked up ignoring case.
class TAsphyreFonts {
public:
    // Loads every font record of the archive; false (LastError set) when the archive is not
    // open or a font record is broken; an archive without fonts succeeds.
    bool LoadFromArchive(TASDb& archive);
    TAsphyreFont* Add(std::unique_ptr<TAsphyreFont> font) { return m_items.Add(std::move(font)); }
    TAsphyreFont* Font(std::string_view name) const { return m_items.Find(name); } // nullptr when missing
    int Count() const { return m_items.Count(); }
    TAsphyreFont* Item(int index) const { return m_items.Item(index); }
    void Clear() { m_items.Clear(); }
    const std::string& LastError() const { return m_lastError; }

private:
    TNamedList<TAsphyreFont> m_items;
    std::string m_lastError;
};

} // namespace vosk
