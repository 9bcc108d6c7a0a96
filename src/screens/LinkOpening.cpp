/*
 * Opens link files through the desktop shell, after checking that the file is there.
 */
#include "screens/LinkOpening.h"

#include <filesystem>
#include <system_error>

#include "platform/Shell.h"

namespace vosk {

void OpenLinkFile(void* owner, const std::string& fileName)
{
    std::error_code error;
    // With the error code passed in, a failed lookup returns false instead of throwing, so it is
    // skipped too.
    if (!std::filesystem::is_regular_file(fileName, error))
        return;
    constexpr int SW_SHOWNORMAL = 1;
    ShellExecuteA(owner, "open", fileName.c_str(), "", "", SW_SHOWNORMAL);
}

void OpenPlayUrl(void* owner)
{
    OpenLinkFile(owner, "play.url");
}

} // namespace vosk
