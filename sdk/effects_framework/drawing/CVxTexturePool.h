#pragma once

#include "CVxRefCountedObjBase.h"
#include "SQelSize.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

// Flag of Ensure and EnsureSlots: an object much larger than the request may be given back.
constexpr std::uint32_t kVxTexturePoolMayShrink = 1;

// Numbered slots of textures or render buffers that an effect keeps across frames, made by the
// allocator it is given. Requests snap to common video sizes or to the granularity, and a larger
// object serves a smaller request unless shrinking is allowed and the object is far too large.
// Lives on the rendering thread of the context the allocator creates on.
template <typename Object> class CVxTexturePool {
public:
    // Answers a new object with one reference, or null.
    using Allocator = std::function<Object*(std::uint32_t slot, std::uint32_t width, std::uint32_t height)>;

    CVxTexturePool(std::uint32_t count, Allocator allocator, std::uint32_t granularity)
        : m_slots(count)
        , m_allocator(std::move(allocator))
        , m_granularity(granularity)
    {
    }

    // With atLeast a held object at least width x height serves; without, only one of exactly
    // that size. False, and an empty slot, when the allocator fails.
    bool Ensure(std::uint32_t slot, std::uint32_t width, std::uint32_t height, bool atLeast, std::uint32_t flags)
    {
        if (slot >= m_slots.size() || width == 0 || height == 0)
            return false;
        SQelSize held = SizeOf(slot);
        if (!atLeast) {
            if (held.width == std::int32_t(width) && held.height == std::int32_t(height))
                return true;
            return Allocate(slot, width, height);
        }
        if ((flags & kVxTexturePoolMayShrink) && IsMuchLarger(held, SnapWidth(width), SnapHeight(height)))
            held = {};
        if (held.width >= std::int32_t(width) && held.height >= std::int32_t(height))
            return true;
        return Allocate(slot, std::max(SnapWidth(width), std::uint32_t(held.width)),
            std::max(SnapHeight(height), std::uint32_t(held.height)));
    }

    // Gives every slot of the set an object of one common size of at least width x height.
    bool EnsureSlots(
        const std::set<std::uint32_t>& wanted, std::uint32_t width, std::uint32_t height, std::uint32_t flags)
    {
        if (width == 0 || height == 0)
            return false;
        if (wanted.empty())
            return true;
        if (*wanted.rbegin() >= m_slots.size())
            return false;
        SQelSize common = CommonSize();
        if ((flags & kVxTexturePoolMayShrink) && IsMuchLarger(common, SnapWidth(width), SnapHeight(height)))
            common = {};
        std::uint32_t makeWidth = SnapWidth(width);
        std::uint32_t makeHeight = SnapHeight(height);
        if (common.width < std::int32_t(width) || common.height < std::int32_t(height)) {
            ReleaseAll();
            makeWidth = std::max(makeWidth, std::uint32_t(common.width));
            makeHeight = std::max(makeHeight, std::uint32_t(common.height));
        }
        for (const std::uint32_t slot : wanted) {
            if (m_slots[slot])
                continue;
            if (!Allocate(slot, makeWidth, makeHeight))
                return false;
        }
        return true;
    }

    Object* Get(std::uint32_t slot) const { return slot < m_slots.size() ? m_slots[slot].get() : nullptr; }

    void ReleaseAll()
    {
        for (CVxRefPtr<Object>& object : m_slots)
            object.reset();
    }

private:
    SQelSize SizeOf(std::uint32_t slot) const { return m_slots[slot] ? m_slots[slot]->GetSize() : SQelSize {}; }

    // The size all held objects share; none held, or different sizes, give (0, 0).
    SQelSize CommonSize() const
    {
        SQelSize common {};
        for (const CVxRefPtr<Object>& object : m_slots) {
            if (!object)
                continue;
            const SQelSize size = object->GetSize();
            if (common.width == 0 && common.height == 0)
                common = size;
            else if (size.width != common.width || size.height != common.height)
                return {};
        }
        return common;
    }

    bool Allocate(std::uint32_t slot, std::uint32_t width, std::uint32_t height)
    {
        m_slots[slot].reset();
        CVxRefPtr<Object> made(m_allocator ? m_allocator(slot, width, height) : nullptr);
        if (!made || !made->IsValid())
            return false;
        m_slots[slot] = std::move(made);
        return true;
    }

    // Worth giving back: above 1280 x 720 and more than half as large again as the request.
    static bool IsMuchLarger(SQelSize held, std::uint32_t width, std::uint32_t height)
    {
        const std::uint64_t heldArea = std::uint64_t(held.width) * std::uint64_t(held.height);
        const std::uint64_t wanted = std::uint64_t(width) * height;
        return heldArea > 1280u * 720u && wanted<heldArea&& double(heldArea - wanted) / double(wanted)> 0.5;
    }

    std::uint32_t RoundUp(std::uint32_t value) const
    {
        if (m_granularity == 0)
            return value;
        const std::uint64_t step = m_granularity;
        return std::uint32_t(std::min<std::uint64_t>((value + step - 1) / step * step, INT32_MAX));
    }
    std::uint32_t SnapWidth(std::uint32_t width) const
    {
        return width == 640 || width == 1280 || width == 1920 || width == 3840 ? width : RoundUp(width);
    }
    std::uint32_t SnapHeight(std::uint32_t height) const
    {
        return height == 360 || height == 720 || height == 1080 || height == 2160 ? height : RoundUp(height);
    }

    std::vector<CVxRefPtr<Object>> m_slots;
    Allocator m_allocator;
    std::uint32_t m_granularity;
};
