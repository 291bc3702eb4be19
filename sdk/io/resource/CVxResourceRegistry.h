#pragma once

#include "CVxResourceRoot.h"

#include <mutex>
#include <vector>

// The process-wide list of registered bundles, in registration order. It is made on first use and
// destroyed at process exit. Its one mutex is recursive because a lookup of a relative name holds
// it while the load it calls takes it again. Roots are read and the list is changed only under the
// lock; the roots themselves are constant and counted atomically.
class CVxResourceRegistry {
public:
    static CVxResourceRegistry& instance();
    // False before the first use and again from the start of its destruction at exit.
    static bool exists();

    std::recursive_mutex& mutex() { return m_mutex; }
    const std::vector<CVxRefPtr<CVxResourceRoot>>& roots() const { return m_roots; }

    void add(CVxRefPtr<CVxResourceRoot> root) { m_roots.push_back(std::move(root)); }
    bool contains(int version, SVxResourceTable tree, SVxResourceTable names, SVxResourceTable payloads) const;
    void remove(int version, SVxResourceTable tree, SVxResourceTable names, SVxResourceTable payloads);

private:
    CVxResourceRegistry();
    ~CVxResourceRegistry();

    std::recursive_mutex m_mutex;
    std::vector<CVxRefPtr<CVxResourceRoot>> m_roots;
};
