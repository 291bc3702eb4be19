#pragma once

#include "CVxIntrusivePtr.h"
#include "VxUnknown.h"

#include <atomic>
#include <cstdint>

// The counting and interface lookup of an object, apart from the interfaces it hands out. Its own
// IUnknown is the object's identity: asked for IID_IUnknown, an object answers this base.
class IVxNonDelegatingUnknown : public IUnknown {
public:
    virtual VxResult nonDelegatingQueryInterface(const IID& iid, void** out) = 0;
    virtual std::uint32_t nonDelegatingAddRef() = 0;
    virtual std::uint32_t nonDelegatingRelease() = 0;

protected:
    ~IVxNonDelegatingUnknown() = default;
};

// Defines the IUnknown members of a class that adds interfaces, forwarding them to the object's one
// count and lookup. Put it in the public part of every class that derives from further interfaces.
#define VX_DECLARE_IUNKNOWN                                                                                            \
    VxResult QueryInterface(const IID& iid, void** out) override                                                       \
    {                                                                                                                  \
        return nonDelegatingQueryInterface(iid, out);                                                                  \
    }                                                                                                                  \
    std::uint32_t AddRef() override                                                                                    \
    {                                                                                                                  \
        return nonDelegatingAddRef();                                                                                  \
    }                                                                                                                  \
    std::uint32_t Release() override                                                                                   \
    {                                                                                                                  \
        return nonDelegatingRelease();                                                                                 \
    }

// A counted object that hands out interfaces by identifier, in the manner of COM but without
// aggregation. It is created with a count of 1, owned by its creator; the release that takes the
// count to 0 deletes it. Derived classes add their interfaces as further bases, declare
// VX_DECLARE_IUNKNOWN and override nonDelegatingQueryInterface: each of their identifiers is answered
// with VxGetInterface, anything else goes on to the base class. Counting works from any thread;
// nothing else here is synchronised. Objects are not copied and are used through pointers only.
class CVxLightUnknown : public IVxNonDelegatingUnknown {
public:
    CVxLightUnknown() = default;
    CVxLightUnknown(const CVxLightUnknown&) = delete;
    CVxLightUnknown& operator=(const CVxLightUnknown&) = delete;

    VX_DECLARE_IUNKNOWN

    // IID_IUnknown gives the object itself; other identifiers give VxResultNoInterface and a null out.
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;
    std::uint32_t nonDelegatingAddRef() override;
    std::uint32_t nonDelegatingRelease() override;

protected:
    virtual ~CVxLightUnknown();

private:
    std::atomic<std::int32_t> m_refCount { 1 };
};

// Answers a query for one of an object's interfaces: `object` is the object seen as that interface.
template <typename Interface> VxResult VxGetInterface(Interface* object, void** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = object;
    object->AddRef();
    return VxResultSuccess;
}

// Through the class's own members, so that a class with several IUnknown bases is counted too.
struct VxComCounting {
    template <typename T> static void addRef(T* object) { object->AddRef(); }
    template <typename T> static void release(T* object) { object->Release(); }
};

// Holds one count of an object through its interface I.
template <typename I> using CVxComPtr = CVxIntrusivePtr<I, VxComCounting>;

// A new count of an object that the caller only borrows; null stays null.
template <typename I> CVxComPtr<I> VxComRetain(I* object)
{
    if (object)
        object->AddRef();
    return CVxComPtr<I>(object);
}
