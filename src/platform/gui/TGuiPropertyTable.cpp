/*
 * Keeps a control class's properties in the order they were added and looks them up by linear
 * scan. Duplicates are accepted, and the first match wins.
 */
#include "platform/gui/TGuiPropertyTable.h"

#include <strings.h>

namespace vosk {

const char* GuiPropKindName(TGuiPropKind kind)
{
    switch (kind) {
    case TGuiPropKind::Text: return "text";
    case TGuiPropKind::Boolean: return "Boolean";
    case TGuiPropKind::Integer: return "integer";
    case TGuiPropKind::Strings: return "strings";
    case TGuiPropKind::Image: return "image";
    case TGuiPropKind::Fill: return "fill";
    case TGuiPropKind::Font: return "font";
    }
    return "?";
}

void TGuiPropertyTable::Add(int id, std::string name, TGuiPropKind kind, std::string description)
{
    m_items.push_back({ id, std::move(name), kind, std::move(description) });
}

// The pointer aims into m_items, so a later Add can invalidate it.
const TGuiProperty* TGuiPropertyTable::Find(std::string_view name) const
{
    // The sizes are compared first because strncasecmp over name.size() characters alone would let
    // "Cap" match "Caption".
    for (const auto& p : m_items)
        if (p.Name.size() == name.size() && strncasecmp(p.Name.data(), name.data(), name.size()) == 0)
            return &p;
    return nullptr;
}

const TGuiProperty* TGuiPropertyTable::FindId(int id) const
{
    for (const auto& p : m_items)
        if (p.Id == id)
            return &p;
    return nullptr;
}

} // namespace vosk
