/*
 * Checks how the particle manager loads templates from archives, finds them by name and runs the
 * systems spawned from them. A fake archive feeds records to the loader, and small settings
 * builders give systems whose particle counts can be worked out by hand. Most tests follow one
 * path: add a template, spawn, update, then look at the slots, serials and spares. Systems leave
 * their slots during Update, so a count taken after a stop but before the next update still
 * includes them.
 */
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "particles/TXParticleManager.h"

using namespace vosk;

namespace {

// An archive as the manager sees it; unlike the real one it may hold keys that differ only in
// case, and records that fail to read.
struct FakeArchive {
    struct Record {
        std::string key;
        std::vector<uint8_t> bytes;
        // When false, the key is still listed but ReadStream fails, which separates a broken
        // record from a missing one.
        bool readable = true;
    };
    std::vector<Record> records;

    // Stores the settings in their 136-byte form, so loading them back goes through the same
    // parsing as a real record.
    void Add(std::string key, const TParticleSettings& s, bool readable = true)
    {
        std::array<uint8_t, 136> b = s.ToBytes();
        records.push_back({ std::move(key), std::vector<uint8_t>(b.begin(), b.end()), readable });
    }
    int RecordCount() const { return int(records.size()); }
    std::string RecordKey(int i) const { return records[size_t(i)].key; }
    // Compares keys exactly, case included, and answers with the first match. On failure the
    // output is left untouched, so a caller can't count on it being cleared.
    bool ReadStream(std::string_view key, std::vector<uint8_t>& out) const
    {
        for (const Record& r : records) {
            if (r.key == key) {
                if (!r.readable)
                    return false;
                out = r.bytes;
                return true;
            }
        }
        return false;
    }
};

// With rate 10 and lives of exactly 1, counts are easy to predict: an update of 1 emits ten
// particles. A duration of 0 gives a system that never emits and so ends at its first update.
TParticleSettings Lasting(float duration = 100)
{
    TParticleSettings s;
    s.Duration = duration;
    s.EmissionRate = 10;
    s.LifeMin = s.LifeMax = 1;
    s.MiddleFraction = 0.5f;
    s.SizeStart = s.SizeMiddle = s.SizeEnd = 1;
    s.PatternEnd = -1;
    return s;
}

// Uses PatternStart as a tag, so a test can tell which record ended up at which template index.
TParticleSettings Marked(int32_t mark)
{
    TParticleSettings s = Lasting();
    s.PatternStart = mark;
    return s;
}

// The extension is whatever follows the last dot, and it must be lower case, while the name before
// it may have any case. A path separator or colon after the dot spoils the match.
TEST(ParticleManager, TemplateKeysNeedExactlyThePssExtension)
{
    struct Case {
        const char* key;
        bool taken;
    } cases[] = {
        { "explode-red.pss", true },
        { "EXPLODE-RED.pss", true },
        { "explode-red.PSS", false },
        { "explode-red.Pss", false },
        { "dir\\spark.pss", true },
        { "drive:spark.pss", true },
        { ".pss", true },
        { "spark.pss.bak", false },
        { "spark.pss\\x", false },
        { "spark.b:pss", false },
        { "spark", false },
        { "spark.ps", false },
        { "particles", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TXParticleManager::IsTemplateKey(c.key), c.taken) << c.key;
}

// The first archive has five records, but "particles" and "upper.PSS" are passed over, which
// leaves three. The second archive continues the numbering, so its templates get indices 3 and 4.
// Names are stored in lower case and duplicates keep their own index.
TEST(ParticleManager, LoadsOnlyTemplatesInRecordOrderAndCountsThem)
{
    FakeArchive first, second;
    first.Add("particles", Marked(90));
    first.Add("explode-red.pss", Marked(1));
    first.Add("Explode-Blue.pss", Marked(2));
    first.Add("upper.PSS", Marked(3));
    first.Add("explode-BLUE.pss", Marked(4)); // same name in lower case as an earlier key
    second.Add("explode-red.pss", Marked(5));
    second.Add("Layer_landing.pss", Marked(6));

    TXParticleManager m;
    EXPECT_EQ(m.LoadTemplates(first), 3);
    EXPECT_EQ(m.LoadTemplates(second), 2);
    ASSERT_EQ(m.TemplateCount(), 5);
    const char* names[] = { "explode-red.pss", "explode-blue.pss", "explode-blue.pss", "explode-red.pss",
        "layer_landing.pss" };
    const int marks[] = { 1, 2, 4, 5, 6 };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m.TemplateName(i), names[i]);
        EXPECT_EQ(m.Template(i).PatternStart, marks[i]);
    }

    // Lookups ignore case, and the first loaded of a name wins.
    EXPECT_EQ(m.FindTemplate("EXPLODE-RED.PSS"), 0);
    EXPECT_EQ(m.FindTemplate("Explode-red.pss"), 0);
    EXPECT_EQ(m.FindTemplate("explode-blue.pss"), 1);
    // Its record was skipped while loading because of the capital extension, so ignoring case in
    // the lookup can't bring it back.
    EXPECT_EQ(m.FindTemplate("upper.pss"), -1);
    EXPECT_EQ(m.FindTemplate("missing.pss"), -1);
    EXPECT_EQ(m.FindTemplate(""), -1);
}

TEST(ParticleManager, AnUnreadableRecordBecomesAnAllZeroTemplate)
{
    FakeArchive a;
    a.Add("broken.pss", Marked(7), false);
    std::array<uint8_t, 136> shortRecord = Marked(8).ToBytes();
    // The cut at 24 bytes falls right after Duration, which sits at offset 20. PatternStart and
    // Duration therefore survive, while LifeMin at offset 24 and everything behind it read as
    // zero.
    a.records.push_back({ "short.pss", std::vector<uint8_t>(shortRecord.begin(), shortRecord.begin() + 24), true });
    a.records.push_back({ "empty.pss", {}, true });

    TXParticleManager m;
    EXPECT_EQ(m.LoadTemplates(a), 3);
    EXPECT_EQ(m.Template(0).ToBytes(), (std::array<uint8_t, 136> {}));
    EXPECT_EQ(m.Template(1).PatternStart, 8);
    EXPECT_EQ(m.Template(1).Duration, 100.0f);
    EXPECT_EQ(m.Template(1).LifeMin, 0.0f);
    EXPECT_EQ(m.Template(2).ToBytes(), (std::array<uint8_t, 136> {}));

    // A zero template never emits and is gone after the next update.
    ASSERT_NE(m.Spawn("broken.pss", { 10, 10 }), nullptr);
    // The system holds its slot although it has nothing to emit; the update is what removes it.
    EXPECT_EQ(m.Count(), 1);
    m.Update(0.01f);
    EXPECT_EQ(m.Count(), 0);
}

TEST(ParticleManager, LongNamesAreCutTo255Characters)
{
    TXParticleManager m;
    // The name has 304 characters, so the cut at 255 also removes the extension. Lookups don't cut
    // their argument, which is why the full name no longer matches but 255 letters do.
    const std::string full = std::string(300, 'A') + ".pss";
    EXPECT_EQ(m.AddTemplate(Lasting(), full), 0);
    EXPECT_EQ(m.TemplateName(0), std::string(255, 'a'));
    EXPECT_EQ(m.FindTemplate(full), -1);
    EXPECT_EQ(m.FindTemplate(std::string(255, 'A')), 0);
}

TEST(ParticleManager, SpawnPlacesAndStartsASystem)
{
    TXParticleManager m;
    m.AddTemplate(Lasting(), "spark.pss");
    auto* image = reinterpret_cast<TAsphyreImage*>(uintptr_t(0x1000)); // only passed along
    m.Image = image;

    TXParticleSystem* s = m.Spawn("Spark.pss", { 120, 80 });
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->X, 120.0f);
    EXPECT_EQ(s->Y, 80.0f);
    // The previous position must start at the spawn place too. Were it left at the origin, the
    // first update would spread particles along the path from there.
    EXPECT_EQ(s->PrevX(), 120.0f);
    EXPECT_EQ(s->Age(), 0.0f);
    EXPECT_EQ(s->AliveCount(), 0);
    EXPECT_EQ(s->Capacity(), 5000);
    EXPECT_EQ(s->Image(), image);
    EXPECT_EQ(s->Settings().Duration, 100.0f);
    EXPECT_EQ(m.GetSystem(0), s);
    EXPECT_EQ(m.Items(0), s);

    m.Update(1);
    EXPECT_EQ(s->AliveCount(), 10);
    for (const TParticle& p : s->LiveParticles())
        EXPECT_NEAR(p.X, 120, 1.0001); // no streak from the origin

    EXPECT_EQ(m.Spawn("none.pss", { 0, 0 }), nullptr);
    EXPECT_EQ(m.SpawnByIndex(-1, { 0, 0 }), nullptr);
    // With one template loaded, index 1 is the first one past the end.
    EXPECT_EQ(m.SpawnByIndex(1, { 0, 0 }), nullptr);
    EXPECT_EQ(m.GetSystem(-1), nullptr);
    EXPECT_EQ(m.GetSystem(m.Count()), nullptr);
    EXPECT_EQ(m.Count(), 1);
}

TEST(ParticleManager, AtMostAHundredLiveSystems)
{
    TXParticleManager m;
    m.AddTemplate(Lasting(), "spark.pss");
    for (int i = 0; i < 100; ++i)
        ASSERT_NE(m.Spawn("spark.pss", { 0, 0 }), nullptr) << i;
    EXPECT_EQ(m.Spawn("spark.pss", { 0, 0 }), nullptr);
    EXPECT_EQ(m.AddSystem(Lasting(), nullptr, { 0, 0 }), nullptr);
    EXPECT_EQ(m.Count(), 100);

    // Stop drops the particles at once, but the slot counts against the limit of a hundred until
    // the next update.
    m.GetSystem(40)->Stop(true);
    EXPECT_EQ(m.Spawn("spark.pss", { 0, 0 }), nullptr); // not freed before the update
    m.Update(0.01f);
    EXPECT_EQ(m.Count(), 99);
    EXPECT_NE(m.Spawn("spark.pss", { 0, 0 }), nullptr);
}

// System a finishes in slot 0, and c moves from the last slot into its place. The update then has
// to visit slot 0 again, or c would miss this step; the ages of 0.25 show that neither survivor
// was skipped or advanced twice. Anyone holding a slot index across an update may find another
// system there, so callers should keep the serial.
TEST(ParticleManager, AFinishedSystemsSlotGoesToTheLastOne)
{
    TXParticleManager m;
    TXParticleSystem* a = m.AddSystem(Lasting(0), nullptr, { 0, 0 }); // never emits
    TXParticleSystem* b = m.AddSystem(Lasting(), nullptr, { 0, 0 });
    TXParticleSystem* c = m.AddSystem(Lasting(), nullptr, { 0, 0 });
    ASSERT_TRUE(a && b && c);
    const uint32_t serialA = a->Serial();

    m.Update(0.25f);
    ASSERT_EQ(m.Count(), 2);
    EXPECT_EQ(m.GetSystem(0), c);
    EXPECT_EQ(m.GetSystem(1), b);
    // Each advanced exactly once.
    EXPECT_EQ(c->Age(), 0.25f);
    EXPECT_EQ(b->Age(), 0.25f);
    EXPECT_EQ(m.FindSystem(serialA), nullptr);
    EXPECT_EQ(m.FindSystem(c->Serial()), c);

    // The last slot finishing leaves the others as they are.
    b->Stop(true);
    m.Update(0.25f);
    ASSERT_EQ(m.Count(), 1);
    EXPECT_EQ(m.GetSystem(0), c);
}

// The first update gives each system five particles of age 0. After the stops, drop is empty and
// leaves at the next update. The particles of keep reach ages 0.25, 0.75 and then 1.25, past their
// life of 1, so it leaves at the last update.
TEST(ParticleManager, StoppedSystemsLeaveWhenTheirLastParticleDies)
{
    TXParticleManager m;
    m.AddTemplate(Lasting(), "spark.pss");
    TXParticleSystem* keep = m.Spawn("spark.pss", { 0, 0 });
    TXParticleSystem* drop = m.Spawn("spark.pss", { 0, 0 });
    m.Update(0.5f);
    const uint32_t keepSerial = keep->Serial(), dropSerial = drop->Serial();
    keep->Stop(false);
    drop->Stop(true);
    m.Update(0.25f);
    EXPECT_EQ(m.Count(), 1);
    EXPECT_EQ(m.FindSystem(dropSerial), nullptr);
    EXPECT_EQ(m.FindSystem(keepSerial), keep);
    m.Update(0.5f); // lives of 1 run out
    EXPECT_EQ(m.Count(), 1);
    m.Update(0.5f);
    EXPECT_EQ(m.Count(), 0);
    EXPECT_EQ(m.FindSystem(keepSerial), nullptr);
}

// The second system may reuse the memory of the first, so a pointer can't tell them apart; the
// serial can.
TEST(ParticleManager, SerialsAreNotReused)
{
    TXParticleManager m;
    TXParticleSystem* first = m.AddSystem(Lasting(0), nullptr, { 0, 0 });
    const uint32_t serial = first->Serial();
    m.Update(0.01f);
    TXParticleSystem* second = m.AddSystem(Lasting(), nullptr, { 0, 0 });
    EXPECT_NE(second->Serial(), serial);
    EXPECT_EQ(m.FindSystem(serial), nullptr);
    EXPECT_EQ(m.FindSystem(0), nullptr);
}

// Spent systems are kept as spares and reused. The test alters each one, lets it finish, and
// checks that the next spawn resets those changes and takes no new memory.
TEST(ParticleManager, AFinishedSystemIsHandedOutAgainAsNewWithoutAllocating)
{
    TXParticleManager m;
    m.AddTemplate(Lasting(0.5f), "spark.pss");
    constexpr int Burst = 20;
    for (int i = 0; i < Burst; ++i) {
        TXParticleSystem* s = m.Spawn("spark.pss", { 10, 20 });
        ASSERT_NE(s, nullptr);
        // What a caller may change on its system must not reach the next one.
        s->Name = "dontpaint";
        s->AddSpawnPoint({ 5, 5 });
        s->SetCapacity(10);
        s->Angle = 1;
    }
    // One step of 0.5 ends the duration without emitting, so the systems can finish at once. The
    // limit of ten keeps a failure from looping forever.
    for (int i = 0; i < 10 && m.Count() > 0; ++i)
        m.Update(0.5f);
    ASSERT_EQ(m.Count(), 0);
    EXPECT_EQ(m.SpareCount(), Burst);

    // Spawned again (the name in another case) and run: every system comes from the spares.
    std::vector<TXParticleSystem*> again(Burst, nullptr);
    // The vector is sized before counting starts, so only allocations by Spawn and Update are
    // seen. Update is included because emitting must not grow the particle storage either.
    const long made = test::AllocationsDuring([&] {
        for (TXParticleSystem*& s : again)
            s = m.Spawn("SPARK.pss", { 30, 40 });
        m.Update(0.25f);
    });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(m.SpareCount(), 0);
    for (TXParticleSystem* s : again) {
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->Name.empty());
        EXPECT_EQ(s->Angle, 0.0f);
        EXPECT_EQ(s->Capacity(), TXParticleManager::SystemCapacity);
        ASSERT_EQ(s->SpawnPoints().size(), 1u);
        EXPECT_EQ(s->SpawnPoints()[0].X, 0);
        EXPECT_EQ(s->Age(), 0.25f);
        EXPECT_EQ(s->AliveCount(), 2); // rate 10 for 0.25: as a new system emits
        for (const TParticle& p : s->LiveParticles())
            EXPECT_NEAR(p.X, 30, 1.0001); // no streak from the old place
    }
}

TEST(ParticleManager, SpareSystemsAreBounded)
{
    TXParticleManager m;
    // Five more systems finish than may be kept. The total has to stay within the hundred live
    // systems, or AddSystem would return null.
    for (int i = 0; i < TXParticleManager::MaxSpareSystems + 5; ++i)
        ASSERT_NE(m.AddSystem(Lasting(0), nullptr, { 0, 0 }), nullptr);
    m.Update(0.01f);
    EXPECT_EQ(m.Count(), 0);
    EXPECT_EQ(m.SpareCount(), TXParticleManager::MaxSpareSystems);
}

// Clear removes the live systems and the names but not the template records, so the old indices
// remain usable and the next template gets index 2 rather than 0.
TEST(ParticleManager, ClearFreesSystemsAndForgetsNames)
{
    TXParticleManager m;
    m.AddTemplate(Lasting(), "spark.pss");
    m.AddTemplate(Lasting(), "smoke.pss");
    m.Spawn("spark.pss", { 0, 0 });
    m.Clear();
    EXPECT_EQ(m.Count(), 0);
    EXPECT_EQ(m.FindTemplate("spark.pss"), -1);
    EXPECT_EQ(m.Spawn("spark.pss", { 0, 0 }), nullptr);
    // The records stay; a new template goes behind them.
    EXPECT_EQ(m.AddTemplate(Marked(3), "glow.pss"), 2);
    EXPECT_EQ(m.FindTemplate("glow.pss"), 2);
    EXPECT_EQ(m.FindTemplate(""), -1);
    EXPECT_NE(m.SpawnByIndex(0, { 0, 0 }), nullptr);
}

} // namespace
