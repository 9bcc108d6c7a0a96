// vosk-uicheck UIFILE [ARCHIVE...]: reports every problem of a UI file as "file:line: reason"
// and exits with 1 when there is any (2 when a file cannot be read).

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/TASDb.h"
#include "platform/gui/TGuiLoader.h"
#include "platform/gui/TGuiTaskbar.h"
#include "screens/TGuiEdit.h"

using namespace vosk;

namespace {

// Used on both archive keys and names from the UI file, so that the lookups ignore case. The
// unsigned char parameter matters: tolower is undefined for the negative values a plain char may
// hold.
std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: vosk-uicheck UIFILE [ARCHIVE...]\n");
        return 2;
    }
    const std::string uiFile = argv[1];
    std::ifstream in(uiFile, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the UI file\n", uiFile.c_str());
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();

    // Keys from all archives are merged, so a name counts as found when any one of them has it.
    // Only the keys are kept; each archive object ends with its loop pass.
    std::set<std::string> fonts, images;
    for (int i = 2; i < argc; ++i) {
        TASDb archive(argv[i]);
        // One archive that does not open ends the run before the UI file is checked, since names
        // would otherwise be reported missing merely because that archive was not read.
        if (!archive.Open()) {
            std::fprintf(stderr, "%s\n", archive.LastError().c_str());
            return 2;
        }
        for (int r = 0; r < archive.RecordCount(); ++r) {
            const TASDbRecord& rec = archive.Record(r);
            if (rec.Kind == RecordKind::Font)
                fonts.insert(Lower(rec.Key));
            else if (rec.Kind == RecordKind::Image)
                images.insert(Lower(rec.Key));
        }
    }

    TGuiEdit::Register();
    TGuiTaskbar root(nullptr);
    TGuiLoader loader;
    loader.Load(text.str(), root);

    std::vector<TUiProblem> problems = loader.Errors();
    problems.insert(problems.end(), loader.Duplicates().begin(), loader.Duplicates().end());
    // Without archives both sets are empty and every font and image would be reported, so names
    // are checked only when at least one archive was given.
    if (argc > 2) {
        for (const TUiReference& f : loader.FontNames())
            if (!fonts.count(Lower(f.Name)))
                problems.push_back({ f.Line, "font \"" + f.Name + "\" is in none of the archives given" });
        for (const TUiReference& im : loader.ImageNames())
            if (!images.count(Lower(im.Name)))
                problems.push_back({ im.Line, "image \"" + im.Name + "\" is in none of the archives given" });
    }
    // Stable, so problems on the same line keep the order they were added in: loader errors,
    // duplicates, fonts, then images.
    std::stable_sort(problems.begin(), problems.end(), [](const TUiProblem& a, const TUiProblem& b) { return a.Line < b.Line; });
    for (const TUiProblem& p : problems)
        std::fprintf(stderr, "%s:%d: %s\n", uiFile.c_str(), p.Line, p.Reason.c_str());
    return problems.empty() ? 0 : 1;
}
