#include "CVxLightUnknown.h"

CVxLightUnknown::~CVxLightUnknown() = default;

VxResult CVxLightUnknown::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (!out)
        return VxResultNullPointer;
    if (VxIsEqualIID(iid, IID_IUnknown)) {
        *out = static_cast<IUnknown*>(static_cast<IVxNonDelegatingUnknown*>(this));
        nonDelegatingAddRef();
        return VxResultSuccess;
    }
    *out = nullptr;
    return VxResultNoInterface;
}

std::uint32_t CVxLightUnknown::nonDelegatingAddRef()
{
    return std::uint32_t(m_refCount.fetch_add(1, std::memory_order_relaxed) + 1);
}

std::uint32_t CVxLightUnknown::nonDelegatingRelease()
{
    const std::int32_t count = m_refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0)
        delete this;
    return std::uint32_t(count);
}
