#pragma once

#include "CVxLightUnknown.h"
#include "CVxMediaAttributes.h"
#include "VxStreamTime.h"

#include <cstdint>
#include <mutex>
#include <shared_mutex>

// The part that video frames and audio buffers share: a stream time, named properties and attached
// objects behind a read-write lock, so that each accessor is atomic across the threads the object
// passes through. Interface is the object's media interface, which declares these accessors.
// Subclasses guard their own changing fields with the same lock. The lock is the standard one, which
// ThreadSanitizer sees into, so that a test of the threads a frame crosses proves something.
template <typename Interface> class CVxMediaObject : public CVxLightUnknown, public Interface {
public:
    VX_DECLARE_IUNKNOWN

    VxResult SetStreamTime(std::int64_t time) override
    {
        const WriteLock locker(m_lock);
        m_streamTime = time;
        return VxResultSuccess;
    }
    std::int64_t GetStreamTime() override
    {
        const ReadLock locker(m_lock);
        return m_streamTime;
    }
    VxResult SetProperty(const char* name, const CVxVariant& value) override
    {
        if (!name)
            return VxResultSuccess;
        const WriteLock locker(m_lock);
        m_attributes.setProperty(name, value);
        return VxResultSuccess;
    }
    CVxVariant GetProperty(const char* name) override
    {
        const ReadLock locker(m_lock);
        return m_attributes.property(name);
    }
    VxResult SetAttachedObject(const IID& iid, IUnknown* object) override
    {
        const WriteLock locker(m_lock);
        m_attributes.setAttachedObject(iid, object);
        return VxResultSuccess;
    }
    VxResult GetAttachedObject(const IID& iid, IUnknown** out) override
    {
        const ReadLock locker(m_lock);
        return m_attributes.getAttachedObject(iid, out);
    }

protected:
    using ReadLock = std::shared_lock<std::shared_mutex>;
    using WriteLock = std::unique_lock<std::shared_mutex>;

    CVxMediaObject() = default;
    CVxMediaObject(std::int64_t streamTime, const CVxMediaAttributes& attributes)
        : m_streamTime(streamTime)
        , m_attributes(attributes)
    {
    }
    ~CVxMediaObject() override = default;

    std::shared_mutex& lock() const { return m_lock; }
    // Only under lock().
    std::int64_t streamTimeLocked() const { return m_streamTime; }
    const CVxMediaAttributes& attributesLocked() const { return m_attributes; }

private:
    mutable std::shared_mutex m_lock;
    std::int64_t m_streamTime = VxNoStreamTime;
    CVxMediaAttributes m_attributes;
};
