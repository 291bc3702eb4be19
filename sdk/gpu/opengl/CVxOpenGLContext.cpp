/*
 * Keeps one record per thread of which context is current and ties each context to its platform
 * part, its share group and its function handle. Creation releases any earlier state, makes or
 * adopts the platform context, then joins a group. Switching updates the thread's record along
 * with the driver binding, and the group, function table and extension code find their context
 * through that record. A context must therefore be made current here before its functions or
 * extensions are asked for.
 */
#include "CVxOpenGLContext.h"

#include "CVxMessageLogger.h"
#include "CVxOpenGLContextEgl_p.h"
#include "CVxOpenGLContextGroup.h"
#include "CVxOpenGLExtensionList.h"
#include "CVxOpenGLFunctions.h"
#include "CVxThread.h"
#include "CVxThreadStorage.h"

#include <atomic>

namespace {

// A thread that ends with a context current releases it, so that the driver does not keep it
// bound to a thread that is gone.
void releaseAtThreadExit(void* value)
{
    static_cast<CVxOpenGLContext*>(value)->doneCurrent();
}

// Constant-initialised and trivially destroyed, so it can be read before the slot exists and after
// it is gone.
std::atomic<bool> g_slotGone { false };

// The slot's value is the thread's current context itself. Switching writes through the cell, so
// that only a thread's end runs the destructor. After the process's statics are gone no context
// counts as current.
struct SCurrentSlot {
    CVxThreadStorage storage { releaseAtThreadExit };
    // The body runs before the storage member is destroyed, so a doneCurrent arriving during that
    // destruction already finds no slot.
    ~SCurrentSlot() { g_slotGone.store(true, std::memory_order_release); }
};

CVxThreadStorage* currentSlot()
{
    if (g_slotGone.load(std::memory_order_acquire))
        return nullptr;
    static SCurrentSlot slot;
    return &slot.storage;
}

// Answers the context recorded before.
CVxOpenGLContext* recordCurrent(CVxOpenGLContext* context)
{
    // A thread's first switch has no cell yet: a context is stored with set, while null needs no
    // cell. Later switches, null included, overwrite the cell.
    CVxThreadStorage* slot = currentSlot();
    if (!slot)
        return nullptr;
    void** cell = slot->get();
    if (!cell) {
        if (context)
            slot->set(context);
        return nullptr;
    }
    auto* previous = static_cast<CVxOpenGLContext*>(*cell);
    *cell = context;
    return previous;
}

} // namespace

CVxOpenGLContext::CVxOpenGLContext(std::int32_t threadCheck)
    : m_extensions(8)
    , m_threadCheck(threadCheck)
{
}

CVxOpenGLContext::~CVxOpenGLContext()
{
    release();
}

void CVxOpenGLContext::release()
{
    // Only the calling thread's binding can be undone here; a context that is not current on this
    // thread is not unbound.
    if (currentContext() == this && isValid()) {
        m_platform->doneCurrent();
        recordCurrent(nullptr);
    }
    // The group stores plain pointers, so the context must leave the member set before it gives up
    // its reference.
    if (m_group) {
        m_group->removeMember(this);
        m_group.reset();
    }
    m_platform.reset();
    m_functions.reset();
}

bool CVxOpenGLContext::create(bool adopt, std::int32_t flags)
{
    // The share context setting survives this, so creating again joins the share context's group
    // again.
    release();
    // The platform context takes the native share context as it is made.
    void* const foreignShare = adopt ? nullptr : m_nativeShareContext.context;
    auto platform = std::make_unique<CVxOpenGLContextEgl>(this, adopt);
    if (adopt)
        platform->adoptCurrent();
    else
        platform->create(flags);
    m_platform = std::move(platform);
    m_platform->initialize();
    CVxOpenGLContextGroup* shareGroup = m_shareContext ? m_shareContext->shareGroup() : nullptr;
    // A shared group needs a reference of its own for this member; a new group is handed over as
    // made.
    if (shareGroup) {
        shareGroup->addRef();
        m_group.reset(shareGroup);
    } else {
        m_group.reset(new CVxOpenGLContextGroup(foreignShare));
    }
    m_group->addMember(this);
    return m_platform->isValid();
}

bool CVxOpenGLContext::isValid() const
{
    return m_platform && m_platform->isValid();
}

bool CVxOpenGLContext::makeCurrent()
{
    if (!isValid())
        return false;
    if (m_threadCheck && thread() != CVxThread::currentThread()) {
        CVxMessageLogger().error("Cannot make CVxOpenGLContext current in a different thread");
        return false;
    }
    // The previous context is not told: binding this one replaces it at the driver.
    CVxOpenGLContext* previous = recordCurrent(this);
    if (m_platform->makeCurrent())
        return true;
    // If A is recorded and binding B fails, the record goes from A to B and back to A, so
    // currentContext answers as before.
    recordCurrent(previous);
    return false;
}

void CVxOpenGLContext::doneCurrent()
{
    if (!isValid())
        return;
    m_platform->doneCurrent();
    recordCurrent(nullptr);
}

CVxOpenGLContext* CVxOpenGLContext::currentContext()
{
    CVxThreadStorage* slot = currentSlot();
    void** cell = slot ? slot->get() : nullptr;
    return cell ? static_cast<CVxOpenGLContext*>(*cell) : nullptr;
}

CVxOpenGLContextGroup* CVxOpenGLContext::currentContextGroup()
{
    const CVxOpenGLContext* context = currentContext();
    return context ? context->shareGroup() : nullptr;
}

CVxOpenGLFunctions* CVxOpenGLContext::functions()
{
    // The handle is kept until release, even if it was made without a table.
    if (!m_functions)
        m_functions = std::make_unique<CVxOpenGLFunctions>(this);
    return m_functions.get();
}

bool CVxOpenGLContext::hasExtension(const CVxByteArray& name)
{
    if (!m_extensionsRead) {
        m_extensions = CVxOpenGLExtensionList().names();
        m_extensionsRead = true;
    }
    return m_extensions.count(name) != 0;
}

void* CVxOpenGLContext::getProcAddress(const char* name) const
{
    return m_platform ? m_platform->getProcAddress(name) : nullptr;
}

bool CVxOpenGLContext::isOpenGLES() const
{
    return m_platform && m_platform->isOpenGLES();
}

bool CVxOpenGLContext::isCoreProfile() const
{
    return m_platform && m_platform->isCoreProfile();
}

int CVxOpenGLContext::majorVersion() const
{
    return m_platform ? m_platform->majorVersion() : 2;
}

int CVxOpenGLContext::minorVersion() const
{
    return m_platform ? m_platform->minorVersion() : 0;
}

SVxNativeOpenGLContext CVxOpenGLContext::nativeHandle(std::int32_t* kind) const
{
    if (m_platform)
        return m_platform->nativeHandle(kind);
    if (kind)
        *kind = VxNativeContextNone;
    return {};
}

SVxNativeOpenGLContext CVxOpenGLContext::takeNativeShareContext()
{
    // Cleared as it is read, which is why create copies the foreign context before the platform
    // context is constructed.
    const SVxNativeOpenGLContext taken = m_nativeShareContext;
    m_nativeShareContext = {};
    return taken;
}
