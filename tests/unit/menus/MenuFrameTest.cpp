#include <cstdlib>

#include "MenuFixture.h"
#include "platform/TAsphyreImage.h"
#include "screens/MenuFrame.h"

namespace vosk::test {
namespace {

// The menu frame on the form's own device, headless: the device comes up without the game's
// archives, "back" is one solid colour and nothing else is on screen.
class MenuFrame : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Form().Device.OnInitialize = [this](bool& success) {
            Form().MyCanvas = &Form().Device.Canvas();
            success = true;
        };
        if (!Form().Device.Initialize())
            GTEST_SKIP() << "no headless device: " << Form().Device.LastError();
        std::vector<uint8_t> rgba(size_t(800 * 600 * 4));
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = 30;
            rgba[i + 1] = 160;
            rgba[i + 2] = 90;
            rgba[i + 3] = 255;
        }
        Form().Images.Add(std::make_unique<TAsphyreImage>("back", 800, 600, 1, 800, 600, std::move(rgba)));
    }
    void TearDown() override
    {
        Form().MyCanvas = nullptr;
        Form().Device.Finalize();
        MenuTest::TearDown();
    }

    bool PixelIsBack(int x, int y)
    {
        std::vector<uint8_t> rgba;
        if (!Form().Device.ReadPixels(rgba))
            return false;
        const uint8_t* p = &rgba[size_t((y * 800 + x) * 4)];
        return p[0] == 30 && p[1] == 160 && p[2] == 90;
    }
};

// The device drops whatever was queued before its scene starts, so the picture must come from
// inside the frame, under everything else, and the frame must still be the game's own.
TEST_F(MenuFrame, TheBackgroundLiesUnderTheFrameOnlyWhereAskedFor)
{
    GameState = gsOptions;
    std::vector<TDrawStep> steps;
    Form().DrawRecorder = &steps;
    RenderMenuFrame(true);
    EXPECT_TRUE(PixelIsBack(5, 595));
    EXPECT_FALSE(steps.empty()) << "the game's own drawing did not run";
    ASSERT_TRUE(Form().Device.OnRender) << "the device's render handler was not given back";

    steps.clear();
    RenderMenuFrame(false);
    EXPECT_FALSE(PixelIsBack(5, 595));
    EXPECT_FALSE(steps.empty());
    Form().DrawRecorder = nullptr;
}

} // namespace
} // namespace vosk::test
