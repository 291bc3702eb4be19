// The child systems: active ones in drawing order, and a pool of inactive ones kept for reuse.
#include "CVxParticleSystemContext.h"

#include <algorithm>

namespace {

// Adds the reference that the caller must release. Callers hold the child lock, so no other thread
// can drop the list's reference before this one is added.
bool giveChild(const CVxComPtr<CVxParticleSystemContext>& child, IVxParticleSystemEffectContext** out)
{
    *out = child.get();
    child->AddRef();
    return true;
}

} // namespace

// Touches neither child list, so it can run with the child lock held, as in SetChildCount, or
// without it, as in CreateChild. The new context has no description and the id -1.
CVxComPtr<CVxParticleSystemContext> CVxParticleSystemContext::NewSibling()
{
    CVxComPtr<IVxEffectDescriptor> descriptor;
    IVxEffectDescriptor* raw = nullptr;
    if (GetEffectDescriptor(&raw) < 0)
        return {};
    descriptor.reset(raw);
    return CVxComPtr<CVxParticleSystemContext>(new CVxParticleSystemContext(descriptor.get()));
}

bool CVxParticleSystemContext::CreateChild(IVxParticleSystemEffectContext** out)
{
    if (!out)
        return false;
    *out = nullptr;
    CVxComPtr<CVxParticleSystemContext> child = NewSibling();
    if (!child)
        return false;
    const std::lock_guard<std::mutex> lock(m_childLock);
    // The new child goes to the end and is drawn last. The pool is not consulted here, unlike in
    // SetChildCount.
    m_children.push_back(child);
    return giveChild(child, out);
}

std::int32_t CVxParticleSystemContext::GetChildCount()
{
    const std::lock_guard<std::mutex> lock(m_childLock);
    return std::int32_t(m_children.size());
}

bool CVxParticleSystemContext::GetChild(std::int32_t index, IVxParticleSystemEffectContext** out)
{
    if (!out)
        return false;
    *out = nullptr;
    const std::lock_guard<std::mutex> lock(m_childLock);
    if (index < 0 || std::size_t(index) >= m_children.size())
        return false;
    return giveChild(m_children[std::size_t(index)], out);
}

bool CVxParticleSystemContext::SetChildCount(std::int32_t count)
{
    const std::lock_guard<std::mutex> lock(m_childLock);
    // A negative count is treated as 0 and moves every child to the pool.
    const std::size_t wanted = std::size_t(std::max(count, 0));
    if (wanted < m_children.size()) {
        // Surplus children join the back of the pool in order, and growth takes from its front.
        // With an empty pool, going from four children to two pools the third and fourth; going
        // back to three returns the third to its place.
        m_childPool.insert(m_childPool.end(), m_children.begin() + std::ptrdiff_t(wanted), m_children.end());
        m_children.resize(wanted);
        return true;
    }
    while (m_children.size() < wanted) {
        CVxComPtr<CVxParticleSystemContext> child;
        if (m_childPool.empty()) {
            child = NewSibling();
        } else {
            child = m_childPool.front();
            m_childPool.erase(m_childPool.begin());
        }
        // Children added before the failure stay in the list, so the count may lie between the old
        // one and the wanted one.
        if (!child)
            return false;
        m_children.push_back(child);
    }
    return true;
}

void CVxParticleSystemContext::KeepChildren(std::vector<std::int32_t> ids)
{
    const std::lock_guard<std::mutex> lock(m_childLock);
    // The partition is stable, so the kept children stay in drawing order whatever the order of
    // ids: children 5, 7, 9 with ids 9, 5 leave 5, 9. Ids without a child are ignored, and an
    // empty list retires all active children.
    const auto dropped = std::stable_partition(
        m_children.begin(), m_children.end(), [&ids](const CVxComPtr<CVxParticleSystemContext>& child) {
            return std::find(ids.begin(), ids.end(), child->GetId()) != ids.end();
        });
    // Their GPU objects may only go on the render thread, which lets them go with the next frame.
    m_retiredChildren.insert(m_retiredChildren.end(), dropped, m_children.end());
    m_children.erase(dropped, m_children.end());
}

std::int32_t CVxParticleSystemContext::GetId()
{
    // The id is atomic, so a search under the parent's lock can read it while another thread sets
    // it.
    return m_id;
}

void CVxParticleSystemContext::SetId(std::int32_t id)
{
    m_id = id;
}

bool CVxParticleSystemContext::FindChild(std::int32_t id, IVxParticleSystemEffectContext** out)
{
    if (!out)
        return false;
    *out = nullptr;
    const std::lock_guard<std::mutex> lock(m_childLock);
    for (const CVxComPtr<CVxParticleSystemContext>& child : m_children) {
        // The first match in drawing order wins. Children whose id was not set share -1, and
        // pooled ones are not searched.
        if (child->GetId() == id)
            return giveChild(child, out);
    }
    return false;
}

CVxParticleSystemContext::Children CVxParticleSystemContext::SnapshotChildren()
{
    const std::lock_guard<std::mutex> lock(m_childLock);
    // The copy holds references, so its children stay alive while the caller walks it without the
    // lock.
    return m_children;
}

void CVxParticleSystemContext::ResetPooledChildren()
{
    // Declared outside the locked block so that it is destroyed after the lock is released: a
    // child's destructor may give its description back to the cache.
    Children retired;
    {
        const std::lock_guard<std::mutex> lock(m_childLock);
        for (const CVxComPtr<CVxParticleSystemContext>& child : m_childPool) {
            for (const std::unique_ptr<CVxParticleEmitter>& emitter : child->m_emitters)
                emitter->Reset();
        }
        retired.swap(m_retiredChildren);
    }
    // The last references of the released children go here, outside the lock.
}
