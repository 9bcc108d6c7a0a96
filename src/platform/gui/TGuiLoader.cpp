/*
 * Builds a tree of controls from JSON text and gathers problems with their line numbers. Load
 * checks the top level and stops there if it is wrong; after that, LoadControl creates each
 * control under its parent, applies its properties, notes its name and goes on to its children.
 * ApplyProperty converts each value to the kind the control's property table asks for. An error in
 * one control does not stop the others, so the root can hold controls even when Load returns
 * false. Repeated names are kept in a list of their own and do not change the result.
 */
#include "platform/gui/TGuiLoader.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "platform/gui/TGuiControl.h"
#include "platform/gui/TGuiRegistry.h"
#include "platform/gui/TUiNode.h"

namespace vosk {

namespace {

using Kind = TUiNode::Kind;

// The -1 for any other character lets ParseColor tell a bad digit from zero.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA" to $AABBGGRR.
bool ParseColor(const TUiNode& n, TColor& out)
{
    if (n.Type != Kind::String)
        return false;
    const std::string& s = n.Str;
    // The allowed lengths leave an even number of digits after the #, so the loop below can read
    // s[i + 1] without a further check.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
        return false;
    // Alpha starts at 255, so a colour of six digits is opaque.
    uint8_t v[4] = { 0, 0, 0, 255 };
    for (size_t i = 1; i < s.size(); i += 2) {
        int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        // In "#3A86FF80" the pair at i = 1 gives v[0] = 3 * 16 + 10 = 58, and the pair at i = 7
        // gives v[3] = 128.
        v[(i - 1) / 2] = uint8_t(hi * 16 + lo);
    }
    out = MakeColor(v[0], v[1], v[2], v[3]);
    return true;
}

std::string Lower(std::string s)
{
    // The lambda takes an unsigned char because tolower is undefined for negative values other
    // than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string Quote(const std::string& s)
{
    return "\"" + s + "\"";
}

} // namespace

// Only records the problem; since it returns nothing, callers can write "return Fail(...)" to
// leave their own void function.
void TGuiLoader::Fail(int line, std::string reason)
{
    m_errors.push_back({ line, std::move(reason) });
}

bool TGuiLoader::Load(std::string_view text, TGuiControl& root)
{
    // Everything gathered by an earlier call is dropped, so the lists describe the latest text
    // only.
    m_errors.clear();
    m_duplicates.clear();
    m_fonts.clear();
    m_images.clear();
    m_names.clear();

    TUiNode doc;
    std::string error;
    int errorLine = 0;
    if (!TUiNode::Parse(text, doc, error, errorLine)) {
        Fail(errorLine, "not valid JSON: " + error);
        return false;
    }
    if (doc.Type != Kind::Object) {
        Fail(doc.Line, "the UI file must be a JSON object with \"version\" and \"forms\"");
        return false;
    }
    const TUiNode* version = nullptr;
    const TUiNode* forms = nullptr;
    // The keys are gathered first and checked afterwards, so their order in the text does not
    // matter.
    for (const TUiNode& value : doc.Items) {
        const std::string& key = value.Key;
        if (key == "version")
            version = &value;
        else if (key == "forms")
            forms = &value;
        else
            Fail(value.Line, "unknown top-level key " + Quote(key));
    }
    if (!version)
        Fail(doc.Line, "\"version\" is missing");
    else if (version->Type != Kind::Integer || version->Int != 1)
        Fail(version->Line, "\"version\" must be 1");
    if (!forms)
        Fail(doc.Line, "\"forms\" is missing");
    else if (forms->Type != Kind::Array)
        Fail(forms->Line, "\"forms\" must be an array of controls");
    // No control is created unless the top level is right. This also ensures that forms is a real
    // array before the loop uses it.
    if (!m_errors.empty())
        return false;

    for (const TUiNode& form : forms->Items)
        LoadControl(form, root);
    return m_errors.empty();
}

void TGuiLoader::LoadControl(const TUiNode& node, TGuiControl& parent)
{
    if (node.Type != Kind::Object) {
        Fail(node.Line, "a control must be an object, found " + std::string(node.KindName()));
        return;
    }
    const TUiNode* cls = node.Member("class");
    if (!cls || cls->Type != Kind::String) {
        Fail(node.Line, "a control needs \"class\" (a string)");
        return;
    }
    // The control has to exist before its properties are read, because its own table says which
    // ones it has.
    TGuiControl* control = TGuiRegistry::Instance().Create(cls->Str, &parent);
    if (!control) {
        Fail(cls->Line, "unknown class " + Quote(cls->Str));
        return;
    }
    // The children wait until all properties of the control are applied, wherever "controls"
    // stands in the object.
    const TUiNode* children = nullptr;
    for (const TUiNode& value : node.Items) {
        const std::string& key = value.Key;
        if (key == "class")
            continue;
        if (key == "controls") {
            children = &value;
            continue;
        }
        ApplyProperty(*control, key, value);
    }
    if (!control->Name.empty()) {
        std::string lower = Lower(control->Name);
        int line = node.Line;
        if (const TUiNode* n = node.Member("name"))
            line = n->Line;
        // Names are compared in lower case across the whole document, so "Ok" and "ok" clash. Only
        // the first use is stored, and each later one refers to its line.
        auto it = std::find_if(m_names.begin(), m_names.end(), [&](const auto& e) { return e.first == lower; });
        if (it != m_names.end())
            m_duplicates.push_back({ line, "control name " + Quote(control->Name) + " is already used on line " + std::to_string(it->second) });
        else
            m_names.emplace_back(lower, line);
    }
    if (children) {
        if (children->Type != Kind::Array) {
            Fail(children->Line, "\"controls\" must be an array of controls");
            return;
        }
        for (const TUiNode& child : children->Items)
            LoadControl(child, *control);
    }
}

void TGuiLoader::ApplyProperty(TGuiControl& control, const std::string& key, const TUiNode& value)
{
    const TGuiPropertyTable& table = control.Properties();
    // The name is known only once "name" has been applied, so messages about keys before it show
    // just the class.
    std::string who = table.ClassName;
    if (!control.Name.empty())
        who = Quote(control.Name) + " (" + table.ClassName + ")";
    const TGuiProperty* prop = table.Find(key);
    if (!prop) {
        Fail(value.Line, who + ": unknown property " + Quote(key));
        return;
    }
    auto wrong = [&](const char* expected) {
        Fail(value.Line, who + ": property " + Quote(prop->Name) + " must be " + expected + ", found " + value.KindName());
    };
    auto rejected = [&]() {
        Fail(value.Line, who + ": value not accepted for property " + Quote(prop->Name));
    };

    TGuiValue v;
    switch (prop->Kind) {
    case TGuiPropKind::Text:
    case TGuiPropKind::Image:
        if (value.Type != Kind::String)
            return wrong("a string");
        v = value.Str;
        // Noted with its line before the control has accepted the value; an empty name is left
        // out.
        if (prop->Kind == TGuiPropKind::Image && !value.Str.empty())
            m_images.push_back({ value.Line, value.Str });
        break;
    case TGuiPropKind::Boolean:
        if (value.Type != Kind::Boolean)
            return wrong("true or false");
        v = value.Bool;
        break;
    case TGuiPropKind::Integer:
        // The range is tested on the parsed number, so the conversion to int below cannot change
        // it.
        if (value.Type != Kind::Integer || value.IntegerOverflow || value.Int < INT_MIN || value.Int > INT_MAX)
            return wrong("a 32-bit integer");
        v = int(value.Int);
        break;
    case TGuiPropKind::Strings: {
        if (value.Type != Kind::Array)
            return wrong("an array of strings");
        // Collected in full first, so one wrong item leaves the control's rows untouched.
        std::vector<std::string> items;
        for (const TUiNode& item : value.Items) {
            if (item.Type != Kind::String)
                return wrong("an array of strings");
            items.push_back(item.Str);
        }
        v = std::move(items);
        break;
    }
    case TGuiPropKind::Fill: {
        // Works on a copy of the current fill: keys not given keep their values, and an error
        // halfway leaves the control as it was.
        TGuiFill* current = control.GetFill(prop->Id);
        TGuiFill fill = current ? *current : TGuiFill {};
        if (value.Type == Kind::String) {
            TColor c;
            if (!ParseColor(value, c))
                return Fail(value.Line, who + ": " + Quote(value.Str) + " is not a colour (#RRGGBB or #RRGGBBAA)");
            fill.Visible = true;
            fill.SetColor(c);
        } else if (value.Type == Kind::Object) {
            // Giving colours also switches the fill on, unless "visible" says otherwise. This
            // holds in either order: an earlier "visible" blocks the change, and a later one
            // overwrites it.
            bool visibleGiven = false;
            for (const TUiNode& m : value.Items) {
                const std::string& k = m.Key;
                if (k == "visible") {
                    if (m.Type != Kind::Boolean)
                        return Fail(m.Line, who + ": a fill's \"visible\" must be true or false");
                    fill.Visible = m.Bool;
                    visibleGiven = true;
                } else if (k == "colors") {
                    if (m.Type != Kind::Array || (m.Items.size() != 1 && m.Items.size() != 4))
                        return Fail(m.Line, who + ": a fill's \"colors\" must hold 1 or 4 colours");
                    for (size_t i = 0; i < m.Items.size(); ++i) {
                        TColor c;
                        if (!ParseColor(m.Items[i], c))
                            return Fail(m.Items[i].Line, who + ": not a colour (#RRGGBB or #RRGGBBAA) in " + Quote(prop->Name));
                        // A single colour goes to all corners, while four are stored in the order
                        // given.
                        if (m.Items.size() == 1)
                            fill.SetColor(c);
                        else
                            fill.Colors.C[i] = c;
                    }
                    if (!visibleGiven)
                        fill.Visible = true;
                } else {
                    return Fail(m.Line, who + ": unknown fill key " + Quote(k) + " (\"visible\", \"colors\")");
                }
            }
        } else {
            return wrong("a fill object or a colour");
        }
        if (!control.SetFill(prop->Id, fill))
            rejected();
        // Fills and fonts are stored through their own setters, so they must not reach the SetProp
        // call at the end.
        return;
    }
    case TGuiPropKind::Font: {
        TGuiFont* current = control.GetFont(prop->Id);
        // Starts from the current name and colours, so an object with only "top" changes just
        // that.
        TGuiFont font = current ? TGuiFont(current->Name(), current->Top, current->Bottom) : TGuiFont {};
        if (value.Type == Kind::String) {
            font.SetName(value.Str);
            if (!value.Str.empty())
                m_fonts.push_back({ value.Line, value.Str });
        } else if (value.Type == Kind::Object) {
            for (const TUiNode& m : value.Items) {
                const std::string& k = m.Key;
                if (k == "name") {
                    if (m.Type != Kind::String)
                        return Fail(m.Line, who + ": a font's \"name\" must be a string");
                    font.SetName(m.Str);
                    // Noted as soon as it is read, even if a later key makes the whole font fail.
                    if (!m.Str.empty())
                        m_fonts.push_back({ m.Line, m.Str });
                } else if (k == "top" || k == "bottom") {
                    TColor c;
                    if (!ParseColor(m, c))
                        return Fail(m.Line, who + ": a font's " + Quote(k) + " must be a colour (#RRGGBB or #RRGGBBAA)");
                    (k == "top" ? font.Top : font.Bottom) = c;
                } else {
                    return Fail(m.Line, who + ": unknown font key " + Quote(k) + " (\"name\", \"top\", \"bottom\")");
                }
            }
        } else {
            return wrong("a font object or a font name");
        }
        if (!control.SetFont(prop->Id, font))
            rejected();
        return;
    }
    }
    // Passing the kind check is not enough, as the control may still refuse the value: an
    // "itemheight" of -1 is a valid integer, but the list box returns false for it.
    if (!control.SetProp(prop->Id, v))
        rejected();
}

} // namespace vosk
