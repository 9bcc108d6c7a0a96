#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vosk {

enum class TGuiPropKind {
    Text,
    Boolean,
    Integer,
    Strings,
    Image, // the name of an image
    Fill,  // read and written through GetFill / SetFill
    Font,  // read and written through GetFont / SetFont
};

const char* GuiPropKindName(TGuiPropKind kind);

// A property value of the kinds Text, Image (std::string), Boolean, Integer and Strings.
using TGuiValue = std::variant<bool, int, std::string, std::vector<std::string>>;

struct TGuiProperty {
    int Id = 0;
    std::string Name;
    TGuiPropKind Kind = TGuiPropKind::Text;
    std::string Description;
};

// What a control class offers the UI file: its name, a description and its properties.
class TGuiPropertyTable {
public:
    std::string ClassName;
    std::string Description;

    void Add(int id, std::string name, TGuiPropKind kind, std::string description = {});
    // By name, ignoring case; nullptr when missing.
    const TGuiProperty* Find(std::string_view name) const;
    const TGuiProperty* FindId(int id) const;
    const std::vector<TGuiProperty>& Items() const { return m_items; }

private:
    std::vector<TGuiProperty> m_items;
};

} // namespace vosk
