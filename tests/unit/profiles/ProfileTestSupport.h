#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "TempDir.h"
#include "app/TForm1.h"
#include "profiles/PortalSettings.h"
#include "profiles/ProfileState.h"

namespace vosk::test {

using ScratchDir = ::TempDir;

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteWholeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Every profile global at its start-up default before each test and after it.
class ProfileDefaults : public ::testing::Test {
protected:
    void SetUp() override { SetProfileDefaults(); }
    void TearDown() override { SetProfileDefaults(); }
};

// A form of its own and the portal settings as they were, for the tests that submit scores.
class PortalFormTest : public ProfileDefaults {
protected:
    void SetUp() override
    {
        ProfileDefaults::SetUp();
        m_form = std::make_unique<TForm1>();
        Form1 = m_form.get();
        m_saved = PortalSettings();
    }
    void TearDown() override
    {
        PortalSettings() = m_saved;
        Form1 = nullptr;
        m_form.reset();
        ProfileDefaults::TearDown();
    }

    std::unique_ptr<TForm1> m_form;
    TPortalSettings m_saved;
};

} // namespace vosk::test
