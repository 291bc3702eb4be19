/*
 * Turns library paths into registered plug-ins, and plug-ins into running instances. Loading goes
 * in passes: libraries are mapped and their entry points found, then each record is loaded,
 * described and checked, and libraries left with no registered plug-in are dropped. Plug-ins call
 * back through suite tables held inside the host, which they reach by way of the host's
 * property-set handle. Running instances sit in a live set under a mutex, and both replacing a
 * plug-in and tearing the host down consult that set before code is let go.
 */
#include "CPluxHost.h"

#include "CPluxCloseVideoEffectInstanceEvent.h"
#include "CPluxVideoEffectInstanceCloser.h"
#include "CVxMessageLogger.h"
#include "CVxThread.h"
#include "SPluxPluginLibrary_p.h"
#include "VxPluxDefinitionTables.h"
#include "VxPluxHostDefinitions_p.h"
#include "VxPluxHostSuites.h"

#include <algorithm>

namespace {

// Written only by the host's constructor and destructor.
CPluxHost* g_pluxHost = nullptr;

// A library without one of its two entry points is of no use: the caller lets go of it.
template <typename Function> bool hostResolveEntryPoint(SPluxPluginLibrary& library, const char* name, Function* out)
{
    *out = reinterpret_cast<Function>(library.library.resolve(name));
    if (*out)
        return true;
    CVxMessageLogger().warning() << "Failed to resolve '" << name
                                 << "' symbol from Zelvan FX plugin library: " << library.path;
    return false;
}

bool hostIsNewerVersion(const PluxPlugin& candidate, const PluxPlugin& registered)
{
    if (candidate.versionMajor != registered.versionMajor)
        return candidate.versionMajor > registered.versionMajor;
    return candidate.versionMinor > registered.versionMinor;
}

// The descriptor must have a pin of the name and direction, else the message with the name.
bool hostHasPin(const CPluxVideoEffectDescriptor& descriptor, const char* name, bool input, const char* message)
{
    const CPluxVideoEffectPinDescriptor* pin = descriptor.pinByName(CVxByteArray(name));
    if (pin && pin->isInput() == input)
        return true;
    CVxMessageLogger().error(message, name);
    return false;
}

} // namespace

CPluxHost::CPluxHost()
    : CPluxObject(kPluxObjectHost)
    , m_properties(this)
{
    g_pluxHost = this;
    VxPluxRegisterHostDefinitions();
    m_properties.defineValue(kPluxPropObjectType, kPluxValueInt, true, 1, { CVxVariant(int(kPluxObjectHost)) });
    m_properties.defineValue(
        kPluxPropHostVersion, kPluxValueInt, true, -1, { CVxVariant(3), CVxVariant(6), CVxVariant(0) });
    m_properties.defineValue(
        kPluxPropHostRenderContexts, kPluxValueInt, true, -1, { CVxVariant(int(kPluxRenderContextOpenGL)) });
    // Plug-ins receive the address of m_hostInfo and pointers to the suite members, so these must
    // stay in place for as long as plug-in code can run.
    m_hostInfo.host = m_properties.handle();
    m_hostInfo.fetchSuite = &CPluxHost::fetchSuite;
    m_propertySuite = VxPluxPropertySuite();
    m_parameterSuite = VxPluxParameterSuite();
    m_effectSuite = VxPluxEffectSuite();
    m_closer = std::make_unique<CPluxVideoEffectInstanceCloser>();
}

// The order matters. unloadAll delivers waiting close events, so the closer must still exist and
// instance() must still answer, or the closer would ignore them. Instances that were never
// released lose the live set's count last; unloadAll has kept their libraries mapped for that.
CPluxHost::~CPluxHost()
{
    unloadAll();
    VxPluxClearDefinitionTables();
    g_pluxHost = nullptr;
    m_closer.reset();
    const std::lock_guard<std::mutex> lock(m_liveMutex);
    for (CPluxVideoEffectInstance* instance : m_liveInstances)
        instance->release();
    m_liveInstances.clear();
}

CPluxHost* CPluxHost::instance()
{
    return g_pluxHost;
}

const CPluxPropertyDefinitionTable* CPluxHost::definitionTable() const
{
    return VxPluxObjectDefinitionTable(kPluxObjectHost);
}

// Registration starts once every path has been tried. The map has no fixed order, so the version
// check, not the position in the list, settles a clash of identifiers. A later call goes over the
// earlier libraries again, and plug-ins already registered are skipped there as not newer.
void CPluxHost::loadPlugins(const CVxStringList& paths)
{
    for (const CVxString& path : paths)
        loadPluginLibrary(path);
    for (auto& [path, library] : m_libraries)
        registerPlugins(*library);
    unloadUnusedLibraries();
}

std::uint32_t CPluxHost::pluginCount() const
{
    return std::uint32_t(m_plugins.size());
}

SPluxPluginEntry* CPluxHost::pluginAt(std::uint32_t index) const
{
    return index < m_plugins.size() ? m_plugins[index].get() : nullptr;
}

SPluxPluginEntry* CPluxHost::findPlugin(const CVxByteArray& identifier) const
{
    const auto found = m_pluginsByIdentifier.find(identifier);
    return found != m_pluginsByIdentifier.end() ? found->second : nullptr;
}

// Static so that it fits the plain function pointer in the host info; the host is found again from
// the handle's owner. The type check has to come before the static_cast, which would otherwise
// take another object for the host.
const void* CPluxHost::fetchSuite(PluxPropertySetHandle host, std::int32_t suiteId)
{
    CPluxPropertySet* set = CPluxPropertySet::fromHandle(host);
    CPluxObject* owner = set ? set->owner() : nullptr;
    if (!owner || owner->objectType() != kPluxObjectHost)
        return nullptr;
    auto* self = static_cast<CPluxHost*>(owner);
    switch (suiteId) {
    case kPluxSuiteProperty:
        return &self->m_propertySuite;
    case kPluxSuiteParameter:
        return &self->m_parameterSuite;
    case kPluxSuiteEffect:
        return &self->m_effectSuite;
    default:
        CVxMessageLogger().warning("CPluxHost::fetchSuite(): unknown suite [%d] has been requested!", suiteId);
        return nullptr;
    }
}

void CPluxHost::loadPluginLibrary(const CVxString& path)
{
    if (m_libraries.count(path))
        return;
    auto library = std::make_unique<SPluxPluginLibrary>(path);
    if (!library->library.load()) {
        CVxMessageLogger().error() << "Failed to load Zelvan FX plugin library: " << path;
        return;
    }
    // A missing entry point returns before the emplace, so the local record is destroyed and its
    // destructor unloads the library. The path is not remembered, and a later call tries it again.
    if (!hostResolveEntryPoint(*library, "pluxGetNumberOfPlugins", &library->getNumberOfPlugins)
        || !hostResolveEntryPoint(*library, "pluxGetPlugin", &library->getPlugin))
        return;
    CVxMessageLogger().info() << "FX plugin bundle " << path << " has been loaded.";
    m_libraries.emplace(path, std::move(library));
}

// A record is listed only after setHost, Load and Describe have gone through; one that fails on
// the way is skipped and the loop goes on with the next.
void CPluxHost::registerPlugins(SPluxPluginLibrary& library)
{
    const std::int32_t count = library.getNumberOfPlugins();
    for (std::int32_t index = 0; index < count; ++index) {
        const PluxPlugin* record = library.getPlugin(index);
        if (!record || !record->identifier || !record->entry || !record->setHost) {
            CVxMessageLogger().warning("Invalid PluxPlugin structure!");
            continue;
        }
        if (record->kind != 0)
            continue;
        const CVxByteArray identifier(record->identifier);
        if (SPluxPluginEntry* registered = findPlugin(identifier)) {
            if (!hostIsNewerVersion(*record, *registered->record))
                continue;
            // Its instances still run its code.
            if (hasLiveInstances(registered->descriptor.get(), nullptr))
                continue;
            // The old entry must go first, since the emplace below would leave an existing
            // identifier pointing at it. Its library stays mapped, even with a count of 0, until
            // unloadUnusedLibraries runs.
            unregisterPlugin(registered);
        }
        auto entry = std::make_unique<SPluxPluginEntry>();
        entry->library = &library;
        entry->record = record;
        // The host info comes before Load so that the plug-in can already fetch suites during that
        // action.
        record->setHost(&m_hostInfo);
        // A plug-in that refuses Load gets no Unload, while one that loaded and then fails its
        // description does.
        if (record->entry(kPluxActionLoad, nullptr, nullptr, nullptr) != kPluxResultOk)
            continue;
        if (!describePlugin(*entry)) {
            record->entry(kPluxActionUnload, nullptr, nullptr, nullptr);
            continue;
        }
        CVxMessageLogger().info("FX plugin: %s has been loaded.", record->identifier);
        ++library.registeredCount;
        // The map keeps a raw pointer. Moving the unique_ptr into the vector does not move the
        // entry itself, so this pointer and those given to callers stay valid when the vector
        // grows.
        m_pluginsByIdentifier.emplace(identifier, entry.get());
        m_plugins.push_back(std::move(entry));
    }
}

// Runs Describe, then reads back through the property suite what the plug-in wrote into its
// descriptor and checks it. On false the entry may be partly filled; the caller sends Unload and
// drops it.
bool CPluxHost::describePlugin(SPluxPluginEntry& entry)
{
    const PluxPlugin& record = *entry.record;
    entry.descriptor.reset(new CPluxVideoEffectDescriptor(&record, entry.library->path));
    CPluxVideoEffectDescriptor& descriptor = *entry.descriptor;
    const std::int32_t described = descriptor.issueAction(kPluxActionDescribe, &descriptor);
    if (described != kPluxResultOk) {
        CVxMessageLogger().error("Failed to describe video effect plugin '%s'! errno=%d.", record.identifier, described);
        return false;
    }
    const PluxPropertySetHandle properties = descriptor.properties()->handle();
    const char* label = nullptr;
    entry.name = m_propertySuite.getStringProperty(properties, kPluxPropLabel, 0, &label) == kPluxResultOk
        ? CVxString::fromUtf8(label)
        : CVxString();

    std::int32_t contextCount = 0;
    m_propertySuite.getPropertyCount(properties, kPluxPropRenderContexts, &contextCount);
    if (contextCount <= 0) {
        CVxMessageLogger().error("A Zelvan FX video effect plugin should support at least one render context!");
        return false;
    }
    // The listed values are merged as bits: 1 and 2 give mask 3. A value outside 0 to 3 is ignored
    // and does not refuse the plug-in, so 1 and 8 give mask 1.
    for (std::int32_t index = 0; index < contextCount; ++index) {
        std::int32_t context = 0;
        if (m_propertySuite.getIntProperty(properties, kPluxPropRenderContexts, index, &context) == kPluxResultOk
            && context >= 0 && context <= 3)
            entry.contextMask |= context;
    }
    if (!(entry.contextMask & kPluxRenderContextOpenGL)) {
        CVxMessageLogger().warning(
            "We don't support render context implmented by video effect plugin '%s'!", record.identifier);
        return false;
    }
    std::int32_t kind = -1;
    if (m_propertySuite.getIntProperty(properties, kPluxPropEffectKind, 0, &kind) != kPluxResultOk)
        return false;
    if (kind == kPluxEffectFilter) {
        if (!hostHasPin(descriptor, "Source", true, "Filter video effect plugin must contain an input pin named '%s'!"))
            return false;
    } else if (kind == kPluxEffectTransition) {
        for (const char* name : { "SourceFrom", "SourceTo" }) {
            if (!hostHasPin(descriptor, name, true, "Transition video effect plugin must contain an input pin named '%s'!"))
                return false;
        }
        const CPluxParameterDescriptor* progress = descriptor.parameterSet()->parameterByName(CVxByteArray("Progress"));
        if (!progress || progress->type() != kPluxParamDouble) {
            CVxMessageLogger().error("Transition video effect plugin must contain a double parameter named '%s'!", "Progress");
            return false;
        }
    } else {
        return false;
    }
    if (!hostHasPin(descriptor, "Output", false, "Video effect plugin must contain an output pin named '%s'!"))
        return false;
    // The kind reaches the descriptor only after every check has passed.
    descriptor.setKind(kind);
    return true;
}

// The entry must be one of m_plugins, as the last erase relies on the search finding it. Unload
// runs first, while the library is still mapped. The identifier is removed before the entry that
// leads to it is freed, and the caller's pointer is dead on return.
void CPluxHost::unregisterPlugin(SPluxPluginEntry* entry)
{
    entry->record->entry(kPluxActionUnload, nullptr, nullptr, nullptr);
    --entry->library->registeredCount;
    m_pluginsByIdentifier.erase(CVxByteArray(entry->record->identifier));
    const auto found = std::find_if(m_plugins.begin(), m_plugins.end(),
        [entry](const std::unique_ptr<SPluxPluginEntry>& plugin) { return plugin.get() == entry; });
    m_plugins.erase(found);
}

void CPluxHost::unloadUnusedLibraries()
{
    for (auto it = m_libraries.begin(); it != m_libraries.end();) {
        // Erasing destroys the record, which unloads the library, and yields the next iterator;
        // the erased one could not be advanced.
        if (it->second->registeredCount == 0)
            it = m_libraries.erase(it);
        else
            ++it;
    }
}

void CPluxHost::unloadAll()
{
    // Waiting close events are run now because their DestroyInstance needs the plug-in code that
    // is about to go.
    CVxObject::sendPostedEvents(m_closer.get());
    {
        // The lock ends with this block: hasLiveInstances takes the same mutex further down, and a
        // std::mutex cannot be locked twice by one thread.
        const std::lock_guard<std::mutex> lock(m_liveMutex);
        if (!m_liveInstances.empty())
            CVxMessageLogger().warning("Detected undestroyed video effect instance!");
    }
    while (!m_plugins.empty())
        unregisterPlugin(m_plugins.front().get());
    for (auto& [path, library] : m_libraries) {
        if (!hasLiveInstances(nullptr, library.get()))
            continue;
        CVxMessageLogger().warning()
            << "FX plugin bundle " << path << " stays loaded: live video effect instances still use it.";
        // Has to be set before the clear below, where the record's destructor reads it.
        library->keepMapped = true;
    }
    m_libraries.clear();
}

// Registration passes only a descriptor and teardown only a library. A library is matched by path,
// so an instance of any of its plug-ins counts.
bool CPluxHost::hasLiveInstances(const CPluxVideoEffectDescriptor* descriptor, const SPluxPluginLibrary* library)
{
    const std::lock_guard<std::mutex> lock(m_liveMutex);
    return std::any_of(m_liveInstances.begin(), m_liveInstances.end(), [&](CPluxVideoEffectInstance* instance) {
        const CPluxVideoEffectDescriptor* used = instance->descriptor();
        return used == descriptor || (library && used->bundlePath() == library->path);
    });
}

CVxRefPtr<CPluxVideoEffectInstance> CPluxHost::createEffectInstance(
    SPluxPluginEntry* plugin, std::int32_t renderContext, CPluxVideoEffectInstanceCallback* callback)
{
    // The test is bitwise: mask 3 accepts context 1 or 2, mask 1 refuses 2, and context 0 is
    // refused whatever the mask.
    if (!plugin || !(plugin->contextMask & renderContext))
        return nullptr;
    CVxRefPtr<CPluxVideoEffectInstance> instance(
        new CPluxVideoEffectInstance(plugin->descriptor.get(), renderContext, callback));
    if (instance->issueAction(kPluxActionCreateInstance) != kPluxResultOk) {
        CVxMessageLogger().error("Failed to issue CreateInstance action to effect instance!");
        return nullptr;
    }
    // The mutex is taken only now, so it is not held while CreateInstance runs plug-in code. Two
    // counts exist from here on: the caller's, and the live set's, which releaseEffectInstance or
    // the host's destructor gives back.
    const std::lock_guard<std::mutex> lock(m_liveMutex);
    instance->addRef();
    m_liveInstances.insert(instance.get());
    return instance;
}

void CPluxHost::releaseEffectInstance(CPluxVideoEffectInstance* instance)
{
    {
        const std::lock_guard<std::mutex> lock(m_liveMutex);
        // The erase doubles as the validity check. It finds nothing for an instance already
        // released, so a second release only logs, and the pointer is not followed before this
        // test.
        if (!instance || !m_liveInstances.erase(instance)) {
            CVxMessageLogger().error("Invalid video effect instance to release!");
            return;
        }
    }
    // The live set's count goes once the instance has been handed on or destroyed.
    CVxRefPtr<CPluxVideoEffectInstance> liveCount(instance);
    if (instance->isCreatingThread()) {
        if (instance->issueAction(kPluxActionDestroyInstance) != kPluxResultOk)
            CVxMessageLogger().error("Failed to issue DestroyInstance action to effect instance!");
        return;
    }
    // The event retains the instance for itself, so the instance outlives liveCount, which drops
    // its count on return.
    CVxObject::postEvent(m_closer.get(), new CPluxCloseVideoEffectInstanceEvent(instance));
}
