/*
 * Counts holders of a block's record for the array and object handles: copying acquires,
 * destruction releases, and moves and assignments only swap the two fields, so record and base
 * always change together.
 */
#include "CVxJsonHandle.h"

#include "SVxJsonData.h"
#include "VxJsonLayout_p.h"

#include <utility>

CVxJsonHandle::CVxJsonHandle(SVxJsonData* data, char* base)
    : d(data)
    , m_base(base)
{
    SVxJsonData::acquire(d);
}

CVxJsonHandle::CVxJsonHandle(const CVxJsonHandle& other)
    : CVxJsonHandle(other.d, other.m_base)
{
}

// Swaps with the null defaults of the new handle, which leaves `other` without a block.
CVxJsonHandle::CVxJsonHandle(CVxJsonHandle&& other) noexcept
{
    swapHandle(other);
}

CVxJsonHandle& CVxJsonHandle::operator=(const CVxJsonHandle& other)
{
    CVxJsonHandle copy(other);
    swapHandle(copy);
    return *this;
}

CVxJsonHandle& CVxJsonHandle::operator=(CVxJsonHandle&& other) noexcept
{
    // `taken` ends up with the old block and releases it on return; a self-move gets its own block
    // back through the swap.
    CVxJsonHandle taken(std::move(other));
    swapHandle(taken);
    return *this;
}

CVxJsonHandle::~CVxJsonHandle()
{
    SVxJsonData::release(d);
}

void CVxJsonHandle::swapHandle(CVxJsonHandle& other) noexcept
{
    std::swap(d, other.d);
    std::swap(m_base, other.m_base);
}

int CVxJsonHandle::count() const
{
    return d ? int(VxJson::baseCount(m_base)) : 0;
}
