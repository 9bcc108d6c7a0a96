/*
 * Loads the GUI's forms from a file or from text. File loading reads the text and passes it to
 * text loading, which empties the tree, lets the loader fill it, and attaches it only on success.
 * Either failure leaves no children and reports one line.
 */
#include "platform/gui/TGuiTaskbar.h"


#include "platform/Diagnostics.h"
#include "platform/FileRead.h"

namespace vosk {

TGuiTaskbar::TGuiTaskbar(TGuiBase* owner) : TGuiControl(nullptr)
{
    m_rootBase = owner;
    SetBounds(0, 0, 800, 600);
    AttachLists();
}

bool TGuiTaskbar::LoadFromFile(const std::string& fileName)
{
    std::string text;
    std::string error;
    if (ReadFileLimited(fileName, FileLimits::TextFile, text, &error) != FileReadResult::Ok) {
        ClearChildren();
        m_problems = { { 0, "cannot read the UI file: " + FileReadReason(error, fileName) } };
        ReportProblem("%s: %s", fileName.c_str(), m_problems[0].Reason.c_str());
        return false;
    }
    return LoadFromText(text, fileName);
}

bool TGuiTaskbar::LoadFromText(std::string_view text, const std::string& sourceName)
{
    ClearChildren();
    m_problems.clear();
    TGuiLoader loader;
    if (loader.Load(text, *this)) {
        AttachTree();
        return true;
    }
    // The loader fills this tree directly, so forms added before the failure are dropped too.
    ClearChildren();
    m_problems = loader.Errors();
    const TUiProblem& first = m_problems.front();
    std::string where = sourceName;
    // A line of 0 means none is known, so the source name stands alone.
    if (first.Line > 0)
        where += ":" + std::to_string(first.Line);
    std::string more;
    if (m_problems.size() > 1)
        more = " (and " + std::to_string(m_problems.size() - 1) + " more problems)";
    ReportProblem("%s: %s%s; the GUI is left empty", where.c_str(), first.Reason.c_str(), more.c_str());
    return false;
}

} // namespace vosk
