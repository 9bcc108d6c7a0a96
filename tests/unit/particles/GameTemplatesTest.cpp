#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "particles/TXParticleManager.h"
#include "platform/TASDb.h"
#include "platform/TAsphyreImages.h"

using namespace vosk;

namespace {

// The templates the game spawns by name, as the built archives hold them.
struct GameTemplates : testing::Test {
    void SetUp() override
    {
        const std::filesystem::path data = std::filesystem::path(VOSK_GAME_DIR) / "Data";
        if (!std::filesystem::exists(data / "data.zqv") || !std::filesystem::exists(data / "gdata.zqv"))
            GTEST_SKIP() << "the game's archives are not built";
        first.SetFileName((data / "data.zqv").string());
        second.SetFileName((data / "gdata.zqv").string());
        ASSERT_TRUE(first.Open()) << first.LastError();
        ASSERT_TRUE(second.Open()) << second.LastError();
        manager.LoadTemplates(first);
        manager.LoadTemplates(second);
    }
    TASDb first, second;
    TXParticleManager manager;
};

TEST_F(GameTemplates, EveryEffectTheGameSpawnsIsThereAndEnds)
{
    struct Case {
        const char* name; // spelt as the callers spell it
        float mostUnits;  // the effect must have finished by then
    } cases[] = {
        { "explode-red.pss", 10 },
        { "explode-blue.pss", 10 },
        { "Layer_landing.pss", 10 },
        { "Explode-red.pss", 10 },
        { "LevTar_Flying.pss", 100 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TXParticleSystem* system = manager.Spawn(c.name, { 400, 300 });
        ASSERT_NE(system, nullptr);
        const uint32_t serial = system->Serial();
        manager.Update(0.01f);
        ASSERT_NE(manager.FindSystem(serial), nullptr);
        EXPECT_GT(system->AliveCount(), 0);
        // What the level target does with its trail when it dies.
        if (std::string(c.name) == "LevTar_Flying.pss")
            system->Stop(false);
        int frames = 0;
        while (manager.FindSystem(serial) && frames < int(c.mostUnits / 0.01f)) {
            manager.Update(0.01f);
            ++frames;
        }
        EXPECT_EQ(manager.FindSystem(serial), nullptr) << "still running after " << frames << " frames";
    }
}

TEST_F(GameTemplates, TheTrailOutlivesTheLongestFlight)
{
    // The stage-complete screen holds its trail while it counts the score up (a few hundred
    // frames) and moves every second left on the clock into it, one a frame (at most 240 plus
    // the clock bonuses), then flies the target to the map; particles advance 0.01 a frame.
    TXParticleSystem* trail = manager.Spawn("LevTar_Flying.pss", { 400, 300 });
    ASSERT_NE(trail, nullptr);
    const uint32_t serial = trail->Serial();
    for (int frame = 0; frame < 3000; ++frame) {
        manager.Update(0.01f);
        ASSERT_NE(manager.FindSystem(serial), nullptr) << "freed at frame " << frame;
    }
}

TEST_F(GameTemplates, TheParticleImageIsThere)
{
    TAsphyreImages images;
    ASSERT_TRUE(images.LoadFromArchive(first)) << images.LastError();
    images.LoadFromArchive(second);
    TAsphyreImage* image = images.Image("particles");
    ASSERT_NE(image, nullptr);
    EXPECT_GT(image->PatternSize().X, 0);
}

} // namespace
