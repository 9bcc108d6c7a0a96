#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/NameKey.h"
#include "platform/TAsphyreFont.h"

namespace vosk {

class TASDb;

// The list of named bitmap fonts; names are looked up ignoring case.
class TAsphyreFonts {
public:
    // Loads every font record of the archive; false (LastError set) when the archive is not
    // open or a font record is broken; an archive without fonts succeeds.
    bool LoadFromArchive(TASDb& archive);
    TAsphyreFont* Add(std::unique_ptr<TAsphyreFont> font);
    TAsphyreFont* Font(std::string_view name) const; // nullptr when missing
    int Count() const { return int(m_items.size()); }
    TAsphyreFont* Item(int index) const { return m_items[index].get(); }
    void Clear();
    const std::string& LastError() const { return m_lastError; }

private:
    std::vector<std::unique_ptr<TAsphyreFont>> m_items;
    std::unordered_map<std::string, TAsphyreFont*, NameKeyHash, NameKeyEqual> m_byName;
    std::string m_lastError;
};

} // namespace vosk
