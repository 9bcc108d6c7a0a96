#pragma once

#include <string>
#include <string_view>

#include "platform/Color.h"

namespace vosk {

class TAsphyreCanvas;
class TAsphyreFont;
class TAsphyreFonts;

// A control's font: a framework font by name with the upper and lower text colours.
// The font itself is looked up in the GUI's font list when first needed.
class TGuiFont {
public:
    TGuiFont() = default;
    TGuiFont(std::string name, TColor top, TColor bottom) : m_name(std::move(name)), Top(top), Bottom(bottom) { }

    const std::string& Name() const { return m_name; }
    void SetName(std::string name);

    // The list the name is looked up in; the owning control sets it when it joins a GUI.
    void SetList(const TAsphyreFonts* fonts);
    // The framework font, or nullptr when there is no list or no font of that name.
    TAsphyreFont* GetFont() const;

    // Width and height of Text, rounded to the nearest integer (halves to even); 0 without a font.
    int TextWidth(std::string_view text) const;
    int TextHeight() const;
    // Draws Text with its top-left corner at (X, Y) in the two colours; nothing without a font.
    void TextOut(TAsphyreCanvas& canvas, std::string_view text, float x, float y) const;

    // Name and colours (the list is not compared).
    bool SameAs(const TGuiFont& o) const { return m_name == o.m_name && Top == o.Top && Bottom == o.Bottom; }

private:
    std::string m_name;

public:
    TColor Top = ColorWhite;
    TColor Bottom = ColorWhite;

private:
    const TAsphyreFonts* m_list = nullptr;
    mutable TAsphyreFont* m_cached = nullptr;
    mutable int m_cachedCount = -1; // list size at the lookup; fonts are only ever added
};

} // namespace vosk
