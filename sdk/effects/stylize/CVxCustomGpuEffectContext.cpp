/*
 * Holds the renderer and user object that the application sets and the render reads, possibly on
 * different threads. Setters swap the new object in under m_mutex, and readers leave the lock with
 * a reference of their own, so an object replaced during a render lives until that render lets go
 * of it.
 */
#include "CVxCustomGpuEffectContext_p.h"

namespace {

// A new holder of one more count of object (null stays null).
template <typename T> CVxComPtr<T> shared(T* object)
{
    if (object)
        object->AddRef();
    return CVxComPtr<T>(object);
}

} // namespace

CVxCustomGpuEffectContext::CVxCustomGpuEffectContext(IVxEffectDescriptor* descriptor)
    : CVxBaseEffectContext(descriptor)
{
}

CVxCustomGpuEffectContext::~CVxCustomGpuEffectContext() = default;

VxResult CVxCustomGpuEffectContext::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxCustomGpuVideoEffectContext))
        return VxGetInterface(static_cast<IVxCustomGpuVideoEffectContext*>(this), out);
    return CVxBaseEffectContext::nonDelegatingQueryInterface(iid, out);
}

// The previous objects are released outside the lock: their destructors are the caller's code.
void CVxCustomGpuEffectContext::SetRenderer(IVxCustomVideoEffectRenderer* renderer)
{
    // Declared before the lock, so it is destroyed after the unlock; by then it holds the old
    // renderer.
    CVxComPtr<IVxCustomVideoEffectRenderer> previous = shared(renderer);
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_renderer.swap(previous);
}

void CVxCustomGpuEffectContext::GetRenderer(IVxCustomVideoEffectRenderer** out)
{
    if (!out)
        return;
    const std::lock_guard<std::mutex> lock(m_mutex);
    *out = m_renderer.get();
    if (*out)
        (*out)->AddRef();
}

void CVxCustomGpuEffectContext::SetUserObject(IUnknown* object)
{
    CVxComPtr<IUnknown> previous = shared(object);
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_userObject.swap(previous);
}

CVxComPtr<IUnknown> CVxCustomGpuEffectContext::TakeUserObject()
{
    // The returned copy is made before the lock is released, and the member keeps its object, so
    // later frames get it again.
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_userObject;
}

void CVxCustomGpuEffectContext::OnReset(void*, void*, void*)
{
    SetUserObject(nullptr);
}

void CVxCustomGpuEffectContext::OnReleaseCachedResources(void*, void*, void*)
{
    CVxComPtr<IVxCustomVideoEffectRenderer> renderer;
    {
        // The lock ends before ReleaseCaches is called: a renderer that called back into this
        // context would otherwise block on the non-recursive mutex.
        const std::lock_guard<std::mutex> lock(m_mutex);
        renderer = m_renderer;
    }
    if (renderer)
        renderer->ReleaseCaches();
}
