/*
 * Keeps resolved file paths by package UUID behind a read-write lock. Lookups copy the strings out
 * while they hold the lock, so a result stays valid after the entry is replaced or erased.
 */
#include "CVxAspectRatioFileTable.h"

#include "CVxReadWriteLocker.h"

#include <utility>

void CVxAspectRatioFileTable::insert(const CVxUuid& uuid, SVxAspectRatioFiles files)
{
    const CVxWriteLocker lock(&m_lock);
    m_entries[uuid] = std::move(files);
}

void CVxAspectRatioFileTable::erase(const CVxUuid& uuid)
{
    const CVxWriteLocker lock(&m_lock);
    m_entries.erase(uuid);
}

bool CVxAspectRatioFileTable::find(const CVxUuid& uuid, int flag, CVxString& path, CVxString* effectName) const
{
    const int index = classIndex(flag);
    const CVxReadLocker lock(&m_lock);
    const auto found = m_entries.find(uuid);
    if (found == m_entries.end())
        return false;
    if (effectName)
        *effectName = found->second.effectName;
    path = index < 0 ? CVxString() : found->second.paths[std::size_t(index)];
    return true;
}

// 0x4 is 1 << 2 and gives 2; 0, 0x5 and 0x2000 match no single class bit and give -1.
int CVxAspectRatioFileTable::classIndex(int flag)
{
    for (int index = 0; index < SVxAspectRatioFiles::kClassCount; ++index) {
        if (flag == 1 << index)
            return index;
    }
    return -1;
}
