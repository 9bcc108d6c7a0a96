/*
 * Parses a line-based text file into a linked list of buttons, a background picture and a
 * countdown, then runs them frame by frame. Load keeps the whole text in m_text while the Read
 * methods take it line by line through NextLine, so the order of those calls is the file format.
 * They share the flag Valid: the first failure clears it and later reads consume nothing, which
 * spares Load a check after each call. Afterwards Tick lowers Countdown, and DrawCountdown enables
 * the exit button at 0.
 */
#include "screens/Share.h"

#include <array>
#include <charconv>

#include "platform/Diagnostics.h"
#include "platform/FileRead.h"
#include "platform/TAsphyreCanvas.h"
#include "platform/TAsphyreFonts.h"
#include "platform/TAsphyreImage.h"
#include "screens/SharePicture.h"

namespace vosk {

namespace {

constexpr const char* CountdownFont = "sharetext";

// A decimal integer with an optional sign, nothing else; false on anything else or overflow.
bool ParseDecimal(const std::string& token, int32_t& value)
{
    const char* first = token.data();
    const char* last = token.data() + token.size();
    // from_chars takes a minus but no plus, so the plus is skipped by hand. Without the second
    // test "+-5" would then pass as -5.
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-')
            return false;
    }
    auto [ptr, ec] = std::from_chars(first, last, value);
    // Reaching the end matters too: "12x" converts to 12 but stops before the x.
    return ec == std::errc() && ptr == last;
}

void StripLeadingSpaces(std::string& line)
{
    const size_t first = line.find_first_not_of(' ');
    line.erase(0, first == std::string::npos ? line.size() : first);
}

// Swaps the last two numbers: "10 20 300 40" becomes Height 40 and Width 300.
TShareRect RectFromFile(const int32_t* v)
{
    // The file gives X Y Width Height.
    return TShareRect { v[0], v[1], v[3], v[2] };
}

} // namespace

// Constructor and destructor are defined here because the header only declares TAsphyreImage, and
// unique_ptr needs the full type to delete it.
TShareScreen::TShareScreen() = default;
TShareScreen::~TShareScreen() = default;

std::string TShareScreen::DiskName(const std::string& name)
{
    std::string disk = name;
    for (char& c : disk)
        if (c == '\\')
            c = '/';
    return disk;
}

bool TShareScreen::IsExistingFile(const std::string& name)
{
    // The file ships with the game and is its own configuration, not outside input: any file
    // it names may be used, wherever it lies. Only a name that names no file is refused.
    return !name.empty() && IsRegularFile(DiskName(name));
}

bool TShareScreen::NextLine(std::string& line)
{
    if (m_next >= m_text.size())
        return false;
    size_t end = m_text.find('\n', m_next);
    if (end == std::string::npos)
        end = m_text.size();
    line.assign(m_text, m_next, end - m_next);
    // A last line without a line break puts m_next past the end, which the first test catches; a
    // final line break adds no empty line.
    m_next = end + 1;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    StripLeadingSpaces(line);
    return true;
}

// Takes one whole line, even if it holds more than count numbers. A missing or malformed number
// becomes 0 and clears Valid; two spaces in a row make an empty token, so "5  7" fails. When there
// is no line to read the values stay untouched, so callers zero them first.
void TShareScreen::ReadInts(int32_t* values, int count)
{
    std::string line;
    if (!Valid || !NextLine(line)) {
        Valid = false;
        return;
    }
    if (line.empty()) {
        Valid = false;
        return;
    }
    size_t position = 0;
    for (int i = 0; i < count; ++i) {
        std::string token;
        if (position < line.size()) {
            const size_t end = std::min(line.find(' ', position), line.size());
            token = line.substr(position, end - position);
            position = end + 1;
        }
        int32_t value = 0;
        if (ParseDecimal(token, value)) {
            values[i] = value;
        } else {
            values[i] = 0;
            Valid = false;
        }
    }
}

// Unlike ReadInts, accepts an empty line as a valid result.
std::string TShareScreen::ReadLine()
{
    std::string line;
    if (!Valid || !NextLine(line)) {
        Valid = false;
        return {};
    }
    return line;
}

// After an earlier failure the name is empty, which IsExistingFile refuses, so Valid stays false.
std::string TShareScreen::ReadFileLine()
{
    const std::string line = ReadLine();
    if (!IsExistingFile(line))
        Valid = false;
    return DiskName(line);
}

TButton* TShareScreen::AddButton(const TShareRect& hoverRect, const TShareRect& normalRect,
    const TShareRect& disabledRect, const std::string& normalImageFile, const std::string& hoverImageFile,
    const std::string& disabledImageFile, const std::string& command)
{
    // The buttons live on the heap, so Buttons, Next and m_last stay good when the vector grows.
    m_owned.push_back(std::make_unique<TButton>(hoverRect, normalRect, disabledRect, normalImageFile,
        hoverImageFile, disabledImageFile, command));
    TButton* button = m_owned.back().get();
    if (m_last)
        m_last->Next = button;
    else
        Buttons = button;
    m_last = button;
    return button;
}

bool TShareScreen::Load(TAsphyreFonts* fonts)
{
    return Load(fonts, ConfigFile);
}

bool TShareScreen::Load(TAsphyreFonts* fonts, const std::string& configFile)
{
    std::string error;
    const FileReadResult read = ReadFileLimited(configFile, FileLimits::SettingsFile, m_text, &error);
    if (read != FileReadResult::Ok) {
        // A missing file is the usual case (the game ships without one); anything else is a
        // fault of the installation worth a line.
        if (read != FileReadResult::Missing)
            ReportProblem("the exit screen is left out: %s", error.c_str());
        Valid = false;
        return false;
    }
    Valid = true;
    m_next = 0;

    int32_t one[1] = {};
    ReadInts(one, 1);
    ButtonCount = one[0];
    BackgroundFile = ReadFileLine();

    // The last button is the exit button: with a count of 3, buttons 1 and 2 take five lines each
    // and button 3 takes six, having its own disabled rectangle and picture. Testing Valid ends
    // the loop at the first bad entry, however large the count; that entry is still added to the
    // list.
    for (int32_t i = 1; i <= ButtonCount && Valid; ++i) {
        int32_t hover[4] = {}, normal[4] = {};
        ReadInts(hover, 4);
        ReadInts(normal, 4);
        if (i < ButtonCount) {
            const std::string normalFile = ReadFileLine();
            const std::string hoverFile = ReadFileLine();
            const std::string target = ReadFileLine();
            const TShareRect normalRect = RectFromFile(normal);
            // A link has no disabled look in the file, so its normal rectangle and picture serve
            // for both.
            AddButton(RectFromFile(hover), normalRect, normalRect, normalFile, hoverFile, normalFile, target);
        } else {
            int32_t disabled[4] = {};
            ReadInts(disabled, 4);
            const std::string normalFile = ReadFileLine();
            const std::string hoverFile = ReadFileLine();
            const std::string disabledFile = ReadFileLine();
            AddButton(RectFromFile(hover), RectFromFile(normal), RectFromFile(disabled), normalFile, hoverFile,
                disabledFile, "exit");
        }
    }

    int32_t centre[2] = {};
    ReadInts(centre, 2);
    CountdownX = centre[0];
    CountdownY = centre[1];
    int32_t seconds[1] = {};
    ReadInts(seconds, 1);
    // EnableExitAtZero tests for exactly 0, so a negative start would keep the exit button
    // disabled for good.
    Countdown = seconds[0] < 0 ? 0 : seconds[0];
    int32_t rgb[3] = {};
    ReadInts(rgb, 3);
    // Red goes in the lowest byte and alpha is full: 255 128 0 gives 0xFF0080FF.
    CountdownColor = uint32_t(rgb[0]) + uint32_t(rgb[1]) * 256u + uint32_t(rgb[2]) * 65536u + 0xFF000000u;
    // Only the exact word counts, and the size line is read only after it; after any other text
    // the file must not have one.
    FixedTextSize = ReadLine() == "TRUE";
    if (FixedTextSize) {
        int32_t size[1] = {};
        ReadInts(size, 1);
        TextSize = size[0];
    }
    m_text.clear();
    m_text.shrink_to_fit();

    if (Valid)
        m_background = LoadSharePicture(BackgroundFile, 800, 600);
    SizeFont(fonts);
    // True says that the file was read, not that its content was accepted; Valid tells that.
    return true;
}

void TShareScreen::SizeFont(TAsphyreFonts* fonts)
{
    TAsphyreFont* font = fonts ? fonts->Font(CountdownFont) : nullptr;
    if (!font)
        return;
    // The width of "A" is the measure for the scale, and a width of 0 would divide by zero. With a
    // width of 20 and an exit button 50 high, the scale is 50 * 0.6 / 20 = 1.5.
    const float w = font->TextWidth("A");
    if (w <= 0)
        return;
    if (FixedTextSize) {
        font->Scale = float(TextSize) / w;
        return;
    }
    for (TButton* b = Buttons; b; b = b->Next)
        if (b->IsExit())
            font->Scale = float(b->NormalRect.Height) * 0.6f / w;
}

void TShareScreen::Update()
{
    for (TButton* b = Buttons; b; b = b->Next)
        b->HitTest();
    if (ClickDelay > 0)
        --ClickDelay;
}

// Paints back to front. The exit button is enabled in the last step, after this frame's buttons
// are drawn.
void TShareScreen::Draw(TAsphyreCanvas& canvas, TAsphyreFonts& fonts)
{
    if (m_background)
        canvas.Draw(m_background.get(), 0, 0, 0, EffectBlend);
    for (TButton* b = Buttons; b; b = b->Next)
        b->Draw(canvas);
    DrawCountdown(canvas, fonts);
}

void TShareScreen::EnableExitAtZero()
{
    if (Countdown != 0)
        return;
    for (TButton* b = Buttons; b; b = b->Next)
        if (b->IsExit())
            b->Enabled = true;
}

void TShareScreen::DrawCountdown(TAsphyreCanvas& canvas, TAsphyreFonts& fonts)
{
    EnableExitAtZero();
    if (Countdown <= 0)
        return;
    TAsphyreFont* font = fonts.Font(CountdownFont);
    if (!font)
        return;
    // An int32_t needs at most 11 characters, so the conversion fits; the text has no terminator
    // and takes its length from end.
    std::array<char, 16> digits {};
    const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), Countdown);
    (void)ec;
    const std::string_view text(digits.data(), size_t(end - digits.data()));
    const float w = font->TextWidth(text);
    const float h = font->TextHeight();
    font->TextOut(canvas, text, float(CountdownX) - w / 2, float(CountdownY) - h / 2, CountdownColor, CountdownColor);
}

void TShareScreen::Tick()
{
    if (Countdown > 0)
        --Countdown;
}

bool TShareScreen::MouseRelease()
{
    if (ClickDelay != 0)
        return false;
    for (TButton* b = Buttons; b; b = b->Next) {
        // Tests again, since the pointer may have moved after the last Update.
        b->HitTest();
        if (b->Hover) {
            b->Click();
            return true;
        }
    }
    return false;
}

} // namespace vosk
