#pragma once

#include "CVxLightUnknown.h"

// An interface held as a member of a counted object rather than as one of its bases, for objects
// whose own virtual hooks share names with the interface's operations. Its IUnknown goes to the
// owner's one count and lookup; the owner answers the interface's identifier with this member.
template <typename Interface> class CVxInnerInterface : public Interface {
public:
    explicit CVxInnerInterface(IVxNonDelegatingUnknown& owner)
        : m_owner(owner)
    {
    }
    CVxInnerInterface(const CVxInnerInterface&) = delete;
    CVxInnerInterface& operator=(const CVxInnerInterface&) = delete;

    VxResult QueryInterface(const IID& iid, void** out) override
    {
        return m_owner.nonDelegatingQueryInterface(iid, out);
    }
    std::uint32_t AddRef() override { return m_owner.nonDelegatingAddRef(); }
    std::uint32_t Release() override { return m_owner.nonDelegatingRelease(); }

private:
    IVxNonDelegatingUnknown& m_owner;
};
