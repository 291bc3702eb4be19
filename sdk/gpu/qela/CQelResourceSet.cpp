/*
 * Keeps one counted reference per distinct resource; inserting the same pointer twice leaves
 * Size() at 1.
 */
#include "CQelResourceSet.h"

#include "QelRetain.h"

void CQelResourceSet::Insert(CQelResource* resource)
{
    if (resource && !m_held.count(resource))
        m_held.emplace(resource, QelRetain(resource));
}

bool CQelResourceSet::Contains(const CQelResource* resource) const
{
    return m_held.count(resource) != 0;
}
