/*
 * Stores particle templates and owns the systems made from them. Spawn looks a name up and goes
 * through SpawnByIndex to AddSystem, which reuses a spare system or allocates one. Live systems
 * fill the slots from 0 to m_count - 1 without gaps; Update and Clear move ended ones to the spare
 * stack through Retire. Slots change hands, so a serial, not an index, identifies a system over
 * time.
 */
#include "particles/TXParticleManager.h"

namespace vosk {

TXParticleManager* ParticleManager = nullptr;

TXParticleManager::~TXParticleManager()
{
    Clear();
}

bool TXParticleManager::IsTemplateKey(std::string_view key)
{
    const size_t dot = key.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    const std::string_view ext = key.substr(dot);
    if (ext.find_first_of("\\:") != std::string_view::npos)
        return false;
    return ext == ".pss";
}

std::string TXParticleManager::TemplateKeyName(std::string_view name)
{
    std::string lower(name);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return lower;
}

int TXParticleManager::AddTemplate(const TParticleSettings& settings, std::string_view name)
{
    const size_t length = m_templates.size() + 1;
    m_templates.resize(length);
    // After Clear there are fewer names than records. The resize pads them with empty strings, so
    // the new name gets the same index as its record: with three records kept, the next template
    // is number 3.
    m_templateNames.resize(length);
    m_templates.back() = settings;
    m_templateNames.back() = TemplateKeyName(name.substr(0, MaxNameLength));
    return int(length) - 1;
}

int TXParticleManager::FindTemplate(std::string_view name) const
{
    // Names forgotten by Clear are empty; an empty name must not find them.
    if (name.empty())
        return -1;
    // Compared as TemplateKeyName would make it, without building it: spawns run in the
    // frame loop.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < m_templateNames.size(); ++i) {
        const std::string& stored = m_templateNames[i];
        if (stored.size() != name.size())
            continue;
        size_t k = 0;
        while (k < name.size() && stored[k] == lower(name[k]))
            ++k;
        if (k == name.size())
            return int(i);
    }
    return -1;
}

TXParticleSystem* TXParticleManager::Spawn(std::string_view name, TFloatPoint pos)
{
    const int index = FindTemplate(name);
    if (index < 0)
        return nullptr;
    return SpawnByIndex(index, pos);
}

TXParticleSystem* TXParticleManager::SpawnByIndex(int index, TFloatPoint pos)
{
    if (index < 0 || index >= TemplateCount())
        return nullptr;
    return AddSystem(m_templates[size_t(index)], Image, pos);
}

TXParticleSystem* TXParticleManager::AddSystem(const TParticleSettings& settings, TAsphyreImage* image, TFloatPoint pos)
{
    if (m_count >= MaxSystems)
        return nullptr;
    std::unique_ptr<TXParticleSystem> system;
    if (m_spareCount > 0) {
        // The spare retired last is taken first. Its particle storage already has this capacity,
        // so Reset does not allocate it again.
        system = std::move(m_spare[size_t(--m_spareCount)]);
        system->Reset(SystemCapacity);
    } else {
        system = std::make_unique<TXParticleSystem>(SystemCapacity);
    }
    system->SetSettings(settings);
    system->SetImage(image);
    // Must come before Start: moving a system that is already emitting would spread its first
    // particles along the way from (0, 0) to Pos.
    system->MoveTo(pos, false);
    system->Start();
    system->SetSerial(m_nextSerial++);
    // FindSystem treats 0 as no system, so the counter skips it when it wraps.
    if (m_nextSerial == 0)
        m_nextSerial = 1;
    TXParticleSystem* result = system.get();
    m_systems[size_t(m_count++)] = std::move(system);
    return result;
}

void TXParticleManager::Update(float dt)
{
    int i = 0;
    while (i < m_count) {
        TXParticleSystem& system = *m_systems[size_t(i)];
        system.Update(dt);
        if (system.Finished()) {
            // The last live system takes the slot and is advanced in this same pass.
            Retire(std::move(m_systems[size_t(i)]));
            // With five live systems and slot 1 finished, slot 4 moves into slot 1, the count
            // becomes 4 and i stays 1. The order of systems is therefore not kept.
            if (i != m_count - 1)
                m_systems[size_t(i)] = std::move(m_systems[size_t(m_count - 1)]);
            --m_count;
        } else {
            ++i;
        }
    }
}

TXParticleSystem* TXParticleManager::GetSystem(int index) const
{
    if (index < 0 || index >= m_count)
        return nullptr;
    return m_systems[size_t(index)].get();
}

TXParticleSystem* TXParticleManager::FindSystem(uint32_t serial) const
{
    if (serial == 0)
        return nullptr;
    for (int i = 0; i < m_count; ++i) {
        if (m_systems[size_t(i)]->Serial() == serial)
            return m_systems[size_t(i)].get();
    }
    return nullptr;
}

void TXParticleManager::Retire(std::unique_ptr<TXParticleSystem> system)
{
    // When the spare stack is full, the system is freed as the parameter goes out of scope.
    if (m_spareCount < MaxSpareSystems)
        m_spare[size_t(m_spareCount++)] = std::move(system);
}

void TXParticleManager::Clear()
{
    // With 100 live systems and no spares, 32 are kept and 68 freed.
    for (int i = 0; i < m_count; ++i)
        Retire(std::move(m_systems[size_t(i)]));
    m_count = 0;
    m_templateNames.clear();
}

} // namespace vosk
