#include "CPluxHost.h"

#include "CVxMessageLogger.h"
#include "SPluxPluginLibrary_p.h"

namespace {

// Written only by the host's constructor and destructor.
CPluxHost* g_instance = nullptr;

// A library without one of its two entry points is of no use: the caller lets go of it.
template <typename Function> bool resolveEntryPoint(SPluxPluginLibrary& library, const char* name, Function* out)
{
    *out = reinterpret_cast<Function>(library.library.resolve(name));
    if (*out)
        return true;
    CVxMessageLogger().warning() << "Failed to resolve '" << name
                                 << "' symbol from Zelvan FX plugin library: " << library.path;
    return false;
}

} // namespace

CPluxHost::CPluxHost()
{
    g_instance = this;
}

// Plug-ins go before the libraries that hold them, while this is still the process's host.
CPluxHost::~CPluxHost()
{
    m_pluginsByIdentifier.clear();
    m_plugins.clear();
    m_libraries.clear();
    g_instance = nullptr;
}

CPluxHost* CPluxHost::instance()
{
    return g_instance;
}

void CPluxHost::loadPlugins(const CVxStringList& paths)
{
    for (const CVxString& path : paths)
        loadPluginLibrary(path);
    // The plug-in records of a library are registered through the plug-in interface, which this
    // host does not speak yet: no library holds a registered plug-in, and each is let go here.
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

bool CPluxHost::registerPlugin(std::unique_ptr<SPluxPluginEntry> entry)
{
    if (!entry || m_pluginsByIdentifier.count(entry->identifier))
        return false;
    m_pluginsByIdentifier.emplace(entry->identifier, entry.get());
    m_plugins.push_back(std::move(entry));
    return true;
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
    if (!resolveEntryPoint(*library, "pluxGetNumberOfPlugins", &library->getNumberOfPlugins)
        || !resolveEntryPoint(*library, "pluxGetPlugin", &library->getPlugin))
        return;
    CVxMessageLogger().info() << "FX plugin bundle " << path << " has been loaded.";
    m_libraries.emplace(path, std::move(library));
}

void CPluxHost::unloadUnusedLibraries()
{
    for (auto it = m_libraries.begin(); it != m_libraries.end();) {
        if (it->second->registeredCount == 0)
            it = m_libraries.erase(it);
        else
            ++it;
    }
}
