/*
 * Turns JSON text into a tree of TUiNode values that know their lines. The nlohmann SAX parser
 * pulls characters through CountingIterator, which keeps a shared LineCounter up to date, and
 * reports each value to Builder, which hangs a node in the tree and stamps it with the counter's
 * line. A failed parse empties the tree and leaves a reason and a line instead.
 */
#include "platform/gui/TUiNode.h"

#include <cmath>
#include <iterator>

#include <nlohmann/json.hpp>

namespace vosk {

namespace {

// Bounds the depth of the tree, and with it the recursion of code that walks or destroys it.
constexpr int MaxDepth = 64;

// Walks the text for the parser and remembers the line of the last character that was not
// white space: the parser reads one character past a number, often a line break.
struct LineCounter {
    int Line = 1;
    int LastLine = 1;
};

// Lines are counted as characters are passed, and copies share one counter. Walking the same text
// again with another copy would count its lines twice.
class CountingIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator() = default;
    CountingIterator(const char* p, LineCounter* counter) : m_p(p), m_counter(counter) { }
    reference operator*() const { return *m_p; }
    CountingIterator& operator++()
    {
        char c = *m_p;
        // Only the line feed counts, so a "\r\n" ending is one line.
        if (c == '\n')
            ++m_counter->Line;
        else if (c != ' ' && c != '\t' && c != '\r')
            m_counter->LastLine = m_counter->Line;
        ++m_p;
        return *this;
    }
    CountingIterator operator++(int)
    {
        CountingIterator old = *this;
        ++*this;
        return old;
    }
    bool operator==(const CountingIterator& o) const { return m_p == o.m_p; }
    bool operator!=(const CountingIterator& o) const { return m_p != o.m_p; }

private:
    const char* m_p = nullptr;
    LineCounter* m_counter = nullptr;
};

// UTF-8 (already validated by the parser) to the game's 8-bit text.
std::string ToLatin1(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        uint32_t cp;
        int len;
        // The lead byte's top bits give the sequence length and its low bits start the code point;
        // each following byte adds six bits. For C3 A9, cp starts as 3 and becomes (3 << 6) | 0x29
        // = 0xE9, which is written as one byte. 20AC, from a three-byte sequence, is above 0xFF
        // and becomes '?'.
        if (c < 0x80) { cp = c; len = 1; }
        else if ((c >> 5) == 0x6) { cp = c & 0x1F; len = 2; }
        else if ((c >> 4) == 0xE) { cp = c & 0x0F; len = 3; }
        else { cp = c & 0x07; len = 4; }
        for (int k = 1; k < len && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += len;
        out.push_back(cp <= 0xFF ? char(cp) : '?');
    }
    return out;
}

// Receives the parser's events in text order. m_stack holds the containers still open, innermost
// last, and m_key holds the latest member name until its value arrives. Returning false from an
// event stops the parse.
class Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    Builder(TUiNode& root, LineCounter& lines) : m_root(root), m_lines(lines) { }

    // Put never returns null, so the pointer converts to true and the parse goes on.
    bool null() override { return Put(TUiNode::Kind::Null); }
    bool boolean(bool v) override
    {
        TUiNode* n = Put(TUiNode::Kind::Boolean);
        n->Bool = v;
        return true;
    }
    bool number_integer(number_integer_t v) override
    {
        TUiNode* n = Put(TUiNode::Kind::Integer);
        n->Int = v;
        n->Number = double(v);
        return true;
    }
    bool number_unsigned(number_unsigned_t v) override
    {
        TUiNode* n = Put(TUiNode::Kind::Integer);
        // The library reports non-negative integers here and negative ones through number_integer.
        // 9223372036854775808 is one above INT64_MAX, so it sets the flag and Int is held at
        // INT64_MAX, while Number keeps the approximate value.
        if (v > uint64_t(INT64_MAX)) {
            n->IntegerOverflow = true;
            n->Int = INT64_MAX;
        } else {
            n->Int = int64_t(v);
        }
        n->Number = double(v);
        return true;
    }
    bool number_float(number_float_t v, const string_t&) override
    {
        TUiNode* n = Put(TUiNode::Kind::Float);
        n->Number = v;
        // Converting a double that does not fit int64_t is undefined, so such values leave Int at
        // 0. The limits lie just inside the 64-bit range. The conversion drops the fraction: 2.7
        // gives 2 and -2.7 gives -2.
        if (std::isfinite(v) && v >= -9.2e18 && v <= 9.2e18)
            n->Int = int64_t(v);
        return true;
    }
    bool string(string_t& v) override
    {
        TUiNode* n = Put(TUiNode::Kind::String);
        n->Str = ToLatin1(v);
        return true;
    }
    bool binary(binary_t&) override { return Put(TUiNode::Kind::Null); }
    bool start_object(std::size_t) override { return Open(TUiNode::Kind::Object); }
    bool start_array(std::size_t) override { return Open(TUiNode::Kind::Array); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& k) override
    {
        m_key = ToLatin1(k);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override
    {
        m_errorPosition = position;
        m_error = ex.what();
        // The library's text reads "[json.exception.parse_error.101] parse error at line 1,
        // column 2: ..."; keep what follows the position.
        auto colon = m_error.find(": ");
        if (colon != std::string::npos)
            m_error = m_error.substr(colon + 2);
        return false;
    }

    std::string m_error;
    size_t m_errorPosition = 0;
    bool m_tooDeep = false;

private:
    // Places a new node: the root itself when no container is open, otherwise a new last item of
    // the innermost one. Only object members get a key.
    TUiNode* Put(TUiNode::Kind kind)
    {
        TUiNode* n;
        if (m_stack.empty()) {
            n = &m_root;
        } else {
            TUiNode* top = m_stack.back();
            top->Items.emplace_back();
            n = &top->Items.back();
            if (top->Type == TUiNode::Kind::Object)
                n->Key = m_key;
        }
        n->Type = kind;
        n->Line = m_lines.LastLine;
        return n;
    }
    bool Open(TUiNode::Kind kind)
    {
        // With 64 containers open, the 65th is refused. The parser does not call parse_error when
        // an event returns false, so the reason is set here.
        if (int(m_stack.size()) >= MaxDepth) {
            m_tooDeep = true;
            m_error = "values nested more than 64 deep";
            return false;
        }
        m_stack.push_back(Put(kind));
        return true;
    }
    bool Close()
    {
        if (!m_stack.empty())
            m_stack.pop_back();
        return true;
    }

    TUiNode& m_root;
    LineCounter& m_lines;
    std::vector<TUiNode*> m_stack; // pointers stay valid: a container only grows while it is on top
    std::string m_key;
};

} // namespace

bool TUiNode::Parse(std::string_view text, TUiNode& out, std::string& error, int& errorLine)
{
    out = TUiNode {};
    LineCounter lines;
    Builder builder(out, lines);
    CountingIterator first(text.data(), &lines);
    CountingIterator last(text.data() + text.size(), &lines);
    // The final true makes the parser reject anything but white space after the first complete
    // value.
    bool ok = nlohmann::json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json, true);
    if (ok)
        return true;
    error = builder.m_error.empty() ? "not valid JSON" : builder.m_error;
    // parse_error did not run in this case, so m_errorPosition is still 0 and the line has to come
    // from the counter.
    if (builder.m_tooDeep) {
        errorLine = lines.LastLine;
    } else {
        size_t end = std::min(builder.m_errorPosition, text.size());
        errorLine = 1;
        for (size_t i = 0; i + 1 < end; ++i)
            if (text[i] == '\n')
                ++errorLine;
    }
    out = TUiNode {};
    return false;
}

const TUiNode* TUiNode::Member(std::string_view key) const
{
    if (Type != Kind::Object)
        return nullptr;
    // When a key occurs twice in an object, the first member is returned.
    for (const TUiNode& v : Items)
        if (v.Key == key)
            return &v;
    return nullptr;
}

const char* TUiNode::KindName() const
{
    switch (Type) {
    case Kind::Null: return "null";
    case Kind::Boolean: return "a Boolean";
    case Kind::Integer: return "an integer";
    case Kind::Float: return "a number with a fraction";
    case Kind::String: return "a string";
    case Kind::Array: return "an array";
    case Kind::Object: return "an object";
    }
    return "a value";
}

} // namespace vosk
