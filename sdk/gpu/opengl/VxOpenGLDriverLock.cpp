#include "VxOpenGLDriverLock.h"

#include "CVxNeverDestroyed.h"
#include "QelSoftwareRenderer.h"

#include <atomic>
#include <mutex>

namespace {

enum EDriverRenderer { RendererUnknown, RendererSoftware, RendererGpu };

std::atomic<int> g_renderer { RendererUnknown };

// Never destroyed: threads may still call the driver while the process exits.
std::mutex& driverMutex()
{
    static CVxNeverDestroyed<std::mutex> mutex;
    return mutex.get();
}

thread_local int t_heldDepth = 0;

} // namespace

CVxOpenGLDriverLock::CVxOpenGLDriverLock()
    : m_held(t_heldDepth > 0 || VxOpenGLDriverCallsSerialised())
{
    if (m_held && t_heldDepth++ == 0)
        driverMutex().lock();
}

CVxOpenGLDriverLock::~CVxOpenGLDriverLock()
{
    if (m_held && --t_heldDepth == 0)
        driverMutex().unlock();
}

void VxOpenGLDriverLockNoteRenderer(const char* renderer)
{
    if (QelRendererNameIsSoftware(renderer)) {
        g_renderer.store(RendererSoftware, std::memory_order_relaxed);
        return;
    }
    int unknown = RendererUnknown;
    g_renderer.compare_exchange_strong(unknown, RendererGpu, std::memory_order_relaxed);
}

bool VxOpenGLDriverCallsSerialised()
{
    return g_renderer.load(std::memory_order_relaxed) != RendererGpu;
}
