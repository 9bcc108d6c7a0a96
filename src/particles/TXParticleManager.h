#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "particles/TParticleSettings.h"
#include "particles/TXParticleSystem.h"
#include "particles/Vectors2.h"

namespace vosk {

class TAsphyreCanvas;
class TAsphyreImage;

// Holds the particle templates, named by their archive keys, and every live particle system.
// Systems are spawned from templates by name, advanced together, and freed by the update in
// which they finish (idle with no live particle). The manager owns its systems: a caller that
// keeps one must re-find it by its serial before each use (FindSystem). A finished system is
// kept aside and handed out again by the next spawn, so that a burst of matches does not
// allocate and clear half a megabyte of particle records per system in the middle of a frame.
class TXParticleManager {
public:
    static constexpr int MaxSystems = 100;
    static constexpr int SystemCapacity = 5000;
    static constexpr size_t MaxNameLength = 255;
    // Finished systems kept for reuse; past this many they are freed (each holds its
    // SystemCapacity particle records).
    static constexpr int MaxSpareSystems = 32;

    TXParticleManager() = default;
    ~TXParticleManager();
    TXParticleManager(const TXParticleManager&) = delete;
    TXParticleManager& operator=(const TXParticleManager&) = delete;

    // Not used by the manager itself; kept for the game's drawing code.
    TAsphyreCanvas* Canvas = nullptr;
    // The texture of every system created from now on; null draws nothing.
    TAsphyreImage* Image = nullptr;

    // Adds every record of Archive whose key ends in exactly ".pss" (case counts); returns how
    // many it took. Archive is anything with RecordCount(), RecordKey(i) and ReadStream(key, bytes).
    template <class Archive>
    int LoadTemplates(Archive& archive);
    // Adds one record as a template, all zero when it cannot be read; returns its index.
    template <class Archive>
    int LoadTemplate(Archive& archive, const std::string& key);
    // Appends a template under Name lower-cased (A to Z only) and cut to 255 characters.
    int AddTemplate(const TParticleSettings& settings, std::string_view name);
    // The first template whose name equals Name lower-cased, or -1.
    int FindTemplate(std::string_view name) const;
    int TemplateCount() const { return int(m_templates.size()); }
    const TParticleSettings& Template(int index) const { return m_templates[size_t(index)]; }
    const std::string& TemplateName(int index) const { return m_templateNames[size_t(index)]; }

    // A started system at Pos from the named template; null when there is no such template
    // or MaxSystems systems are live.
    TXParticleSystem* Spawn(std::string_view name, TFloatPoint pos);
    TXParticleSystem* SpawnByIndex(int index, TFloatPoint pos);
    TXParticleSystem* AddSystem(const TParticleSettings& settings, TAsphyreImage* image, TFloatPoint pos);

    // Advances every live system once and frees those that are now finished; the last system
    // takes a freed one's slot.
    void Update(float dt);

    int Count() const { return m_count; }
    // The live system in slot Index; null outside 0 .. Count() - 1.
    TXParticleSystem* GetSystem(int index) const;
    TXParticleSystem* Items(int index) const { return GetSystem(index); }
    // The live system with this serial, or null once the manager has freed it.
    TXParticleSystem* FindSystem(uint32_t serial) const;

    // Ends every live system and forgets the template names (the records stay).
    void Clear();
    // Finished systems waiting to be handed out again.
    int SpareCount() const { return m_spareCount; }

    // Whether an archive key names a particle template: its extension is exactly ".pss".
    static bool IsTemplateKey(std::string_view key);
    static std::string TemplateKeyName(std::string_view name);

private:
    // Puts a system that is no longer live aside, or frees it when enough are kept.
    void Retire(std::unique_ptr<TXParticleSystem> system);

    int m_count = 0;
    std::array<std::unique_ptr<TXParticleSystem>, MaxSystems> m_systems;
    int m_spareCount = 0;
    std::array<std::unique_ptr<TXParticleSystem>, MaxSpareSystems> m_spare;
    std::vector<TParticleSettings> m_templates;
    std::vector<std::string> m_templateNames;
    uint32_t m_nextSerial = 1;
};

extern TXParticleManager* ParticleManager;

template <class Archive>
int TXParticleManager::LoadTemplates(Archive& archive)
{
    int taken = 0;
    const int records = archive.RecordCount();
    for (int i = 0; i < records; ++i) {
        const std::string key = archive.RecordKey(i);
        if (!IsTemplateKey(key))
            continue;
        LoadTemplate(archive, key);
        ++taken;
    }
    return taken;
}

template <class Archive>
int TXParticleManager::LoadTemplate(Archive& archive, const std::string& key)
{
    TParticleSettings settings;
    std::vector<uint8_t> bytes;
    if (archive.ReadStream(key, bytes))
        settings = TParticleSettings::FromBytes(bytes.data(), bytes.size());
    return AddTemplate(settings, key);
}

} // namespace vosk
