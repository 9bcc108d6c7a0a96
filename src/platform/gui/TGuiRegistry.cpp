/*
 * Maps class names, matched exactly, to factories that make controls, and keeps one property table
 * per class. Tables are built on first request, by Table from a sample object or by TableFor from
 * the control at hand, and both share the copy kept in the class's entry. Classes without an entry
 * get their tables in m_unregistered.
 */
#include "platform/gui/TGuiRegistry.h"

#include "platform/gui/TGuiButton.h"
#include "platform/gui/TGuiControl.h"
#include "platform/gui/TGuiForm.h"
#include "platform/gui/TGuiGauge.h"
#include "platform/gui/TGuiImage.h"
#include "platform/gui/TGuiLabel.h"
#include "platform/gui/TGuiListBox.h"

namespace vosk {

namespace {

template <class T>
TGuiControl* Make(TGuiControl* parent)
{
    return new T(parent);
}

} // namespace

TGuiRegistry& TGuiRegistry::Instance()
{
    // Built on the first call, so the constructor's own classes are in place before the first
    // Register can add or replace one.
    static TGuiRegistry registry;
    return registry;
}

TGuiRegistry::TGuiRegistry()
{
    m_entries.push_back({ "TGuiForm", Make<TGuiForm>, nullptr });
    m_entries.push_back({ "TGuiButton", Make<TGuiButton>, nullptr });
    m_entries.push_back({ "TGuiLabel", Make<TGuiLabel>, nullptr });
    m_entries.push_back({ "TGuiGauge", Make<TGuiGauge>, nullptr });
    m_entries.push_back({ "TGuiListBox", Make<TGuiListBox>, nullptr });
    m_entries.push_back({ "TGuiImage", Make<TGuiImage>, nullptr });
}

void TGuiRegistry::Register(const std::string& className, TFactory factory)
{
    for (auto& e : m_entries)
        if (e.Name == className) {
            e.Factory = std::move(factory);
            // The old table described the replaced class, so the next request builds a new one.
            // Pointers handed out for the old table dangle from here on.
            e.Table.reset();
            return;
        }
    m_entries.push_back({ className, std::move(factory), nullptr });
}

const TGuiRegistry::TEntry* TGuiRegistry::FindEntry(std::string_view className) const
{
    for (const auto& e : m_entries)
        if (e.Name == className)
            return &e;
    return nullptr;
}

bool TGuiRegistry::Has(std::string_view className) const
{
    return FindEntry(className) != nullptr;
}

TGuiControl* TGuiRegistry::Create(std::string_view className, TGuiControl* parent) const
{
    const TEntry* e = FindEntry(className);
    return e ? e->Factory(parent) : nullptr;
}

const TGuiPropertyTable* TGuiRegistry::Table(std::string_view className) const
{
    const TEntry* e = FindEntry(className);
    if (!e)
        return nullptr;
    if (!e->Table) {
        // The sample has no parent, so the unique_ptr alone deletes it. Each factory must
        // therefore cope with a null parent.
        std::unique_ptr<TGuiControl> sample(e->Factory(nullptr));
        auto table = std::make_unique<TGuiPropertyTable>();
        sample->DescribeProperties(*table);
        // Table is mutable, which lets this const method fill it in.
        e->Table = std::move(table);
    }
    return e->Table.get();
}

const TGuiPropertyTable& TGuiRegistry::TableFor(const TGuiControl& control)
{
    if (const TEntry* e = FindEntry(control.ClassName())) {
        if (!e->Table) {
            auto table = std::make_unique<TGuiPropertyTable>();
            control.DescribeProperties(*table);
            e->Table = std::move(table);
        }
        return *e->Table;
    }
    // The match is on the ClassName that DescribeProperties wrote into the table, so it must equal
    // control.ClassName() for the table to be found again.
    for (auto& t : m_unregistered)
        if (t->ClassName == control.ClassName())
            return *t;
    auto table = std::make_unique<TGuiPropertyTable>();
    control.DescribeProperties(*table);
    m_unregistered.push_back(std::move(table));
    // The vector holds pointers, so this reference stays valid when later tables make it grow.
    return *m_unregistered.back();
}

std::vector<std::string> TGuiRegistry::ClassNames() const
{
    std::vector<std::string> names;
    for (const auto& e : m_entries)
        names.push_back(e.Name);
    return names;
}

} // namespace vosk
