/*
 * Keeps the control points of a face warp in a two-level table, by warp type and then variant,
 * which other threads may change while the renderer reads it. The public methods that change the
 * table take the mutex themselves, while the lookups and LandmarksType expect the caller to hold
 * it already. Points read from a description file bring their landmark layout with them; points
 * handed in directly leave the layout as it was.
 */
#include "CVxWarpEffectContext_p.h"

#include "VxWarpDescriptionFile_p.h"

CVxWarpEffectContext::CVxWarpEffectContext(IVxEffectDescriptor* descriptor)
    : CVxBaseEffectContext(descriptor)
{
}

CVxWarpEffectContext::~CVxWarpEffectContext() = default;

VxResult CVxWarpEffectContext::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxWarpEffectContext))
        return VxGetInterface(static_cast<IVxWarpEffectContext*>(this), out);
    return CVxBaseEffectContext::nonDelegatingQueryInterface(iid, out);
}

void CVxWarpEffectContext::ReloadDescriptionFile(const CVxString& path, std::int32_t warpType)
{
    {
        // The lock must end with this block, because LoadDescriptionFile takes the same
        // non-recursive mutex. A reader that gets in between finds the table empty, and it stays
        // empty if the file cannot be read.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_table.clear();
    }
    LoadDescriptionFile(path, warpType, 0);
}

void CVxWarpEffectContext::ResetWarpPoints(const VxWarpControlPoints& points, std::int32_t warpType)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_table.clear();
    }
    SetWarpPoints(points, warpType, 0);
}

void CVxWarpEffectContext::LoadDescriptionFile(const CVxString& path, std::int32_t warpType, std::int32_t variant)
{
    CVxWarpDescriptionCache& cache = CVxWarpDescriptionCache::Instance();
    SVxWarpDescription description;
    if (cache.Find(path, &description)) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        storeDescription(description, warpType, variant);
        return;
    }
    // The file is read without the lock, so that a slow disk does not hold up the renderer.
    if (!VxReadWarpDescriptionFile(path, warpType, &description))
        return;
    if (!description.points.empty()) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        storeDescription(description, warpType, variant);
    }
    // Only a successful read gets this far, so a file that failed is tried again on the next call.
    cache.Insert(path, description);
}

void CVxWarpEffectContext::SetWarpPoints(const VxWarpControlPoints& points, std::int32_t warpType, std::int32_t variant)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_table[warpType][variant] = points;
}

void CVxWarpEffectContext::RemoveWarpPoints(std::int32_t warpType, std::int32_t variant)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Unlike operator[], find adds no entry for an unknown type. If type 3 holds only variant 0
    // and that is removed, HasWarpType(3) stays true while FindWarpPoints(3, 0) gives null.
    const auto type = m_table.find(warpType);
    if (type != m_table.end())
        type->second.erase(variant);
}

void CVxWarpEffectContext::LoadDescriptionFileUncached(const CVxString& path, std::int32_t warpType)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_table.clear();
    }
    SVxWarpDescription description;
    // The table is already empty here, so a failed read or a file without points leaves no warp at
    // all, with the layout unchanged.
    if (!VxReadWarpDescriptionFile(path, warpType, &description) || description.points.empty())
        return;
    const std::lock_guard<std::mutex> lock(m_mutex);
    storeDescription(description, warpType, 0);
}

void CVxWarpEffectContext::ClearWarpPoints()
{
    // Drivers may still call in from their threads, so the emptying takes the lock all the same.
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_table.clear();
}

const VxWarpControlPoints* CVxWarpEffectContext::FindWarpPoints(std::int32_t warpType, std::int32_t variant) const
{
    const auto type = m_table.find(warpType);
    if (type == m_table.end())
        return nullptr;
    const auto points = type->second.find(variant);
    // The pointer leads into the table, so it must not be used after the lock is released: a
    // clear, an erase or a new set of points may end or alter what it shows.
    return points == type->second.end() ? nullptr : &points->second;
}

bool CVxWarpEffectContext::HasWarpType(std::int32_t warpType) const
{
    return m_table.count(warpType) != 0;
}

std::int32_t CVxWarpEffectContext::LandmarksType() const
{
    return m_landmarksType;
}

void CVxWarpEffectContext::SetLandmarksType(std::int32_t type)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_landmarksType = type;
}

void CVxWarpEffectContext::storeDescription(
    const SVxWarpDescription& description, std::int32_t warpType, std::int32_t variant)
{
    m_table[warpType][variant] = description.points;
    m_landmarksType = description.landmarksType;
}
