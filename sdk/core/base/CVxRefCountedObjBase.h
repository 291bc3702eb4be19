#pragma once

#include "CVxIntrusivePtr.h"

#include <atomic>
#include <cstdint>

// A plain counted object. It is created with a count of 1, which belongs to its creator (usually
// handed straight to a CVxRefPtr); the release that takes the count to 0 deletes it through the
// virtual destructor. addRef and release may be called from any thread; nothing else here is
// synchronised. Objects are not copied and are used through pointers only.
class CVxRefCountedObjBase {
public:
    CVxRefCountedObjBase() = default;
    CVxRefCountedObjBase(const CVxRefCountedObjBase&) = delete;
    CVxRefCountedObjBase& operator=(const CVxRefCountedObjBase&) = delete;

    void addRef() { m_refCount.fetch_add(1, std::memory_order_relaxed); }
    void release()
    {
        // The last holder must see every write the other holders made before they let go.
        if (m_refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    // True while one count is left: a holder that sees it may change the object in place, since the
    // acquire load sees everything that the other holders did before they let go.
    bool hasOneHolder() const { return m_refCount.load(std::memory_order_acquire) == 1; }

protected:
    virtual ~CVxRefCountedObjBase();

private:
    std::atomic<std::int32_t> m_refCount { 1 };
};

struct VxRefCounting {
    static void addRef(CVxRefCountedObjBase* object) { object->addRef(); }
    static void release(CVxRefCountedObjBase* object) { object->release(); }
};

// Holds one count of a CVxRefCountedObjBase-derived T.
template <typename T> using CVxRefPtr = CVxIntrusivePtr<T, VxRefCounting>;
