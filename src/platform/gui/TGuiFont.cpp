/*
 * Resolves a font name against a font list on demand and keeps the result; measuring and drawing
 * both go through that lookup.
 */
#include "platform/gui/TGuiFont.h"

#include <cmath>

#include "platform/TAsphyreFont.h"
#include "platform/TAsphyreFonts.h"

namespace vosk {

void TGuiFont::SetName(std::string name)
{
    m_name = std::move(name);
    m_cachedCount = -1;
}

void TGuiFont::SetList(const TAsphyreFonts* fonts)
{
    m_list = fonts;
    m_cachedCount = -1;
}

TAsphyreFont* TGuiFont::GetFont() const
{
    if (!m_list || m_name.empty())
        return nullptr;
    // The stored count marks the lookup as current. Setting a name or list resets it to -1, which
    // forces a new search, and a missed name is tried again once the list grows, say from 3 fonts
    // to 4.
    if (m_cachedCount != m_list->Count()) {
        m_cached = m_list->Font(m_name);
        m_cachedCount = m_list->Count();
    }
    return m_cached;
}

int TGuiFont::TextWidth(std::string_view text) const
{
    TAsphyreFont* f = GetFont();
    return f ? int(std::lrint(f->TextWidth(text))) : 0;
}

int TGuiFont::TextHeight() const
{
    TAsphyreFont* f = GetFont();
    return f ? int(std::lrint(f->TextHeight())) : 0;
}

void TGuiFont::TextOut(TAsphyreCanvas& canvas, std::string_view text, float x, float y) const
{
    if (TAsphyreFont* f = GetFont())
        f->TextOut(canvas, text, x, y, Top, Bottom);
}

} // namespace vosk
