/*
 * Edits array elements inside a data block that several handles may share. An edit measures the
 * new value, detaches the block, makes room for the data, and then writes the slot and the data at
 * the offset obtained. That order matters, because the slot's word is built from the offset.
 */
#include "CVxJsonArray.h"

#include "CVxJsonStoredValue_p.h"
#include "CVxMessageLogger.h"
#include "SVxJsonData.h"
#include "VxJsonEdit_p.h"
#include "VxJsonLayout_p.h"

#include <utility>

using namespace VxJson;

CVxJsonValue CVxJsonArray::at(int index) const
{
    if (index < 0 || index >= size())
        return CVxJsonValue(CVxJsonValue::Undefined);
    return CVxJsonValue(d, m_base, slot(m_base, std::uint32_t(index)));
}

void CVxJsonArray::insert(int index, const CVxJsonValue& value)
{
    // Unlike replace(), size() itself is accepted here, which is how append() works.
    if (index < 0 || index > size()) {
        CVxMessageLogger().warning("CVxJsonArray::insert: Index out of range: %d", index);
        return;
    }
    const CVxJsonStoredValue stored(value);
    if (!detach(d, m_base, false, stored.dataSize() + 4))
        return;
    if (baseCount(m_base) == 0)
        setTableOffset(m_base, kBaseSize);
    const std::uint32_t off = makeRoom(m_base, std::uint32_t(index), stored.dataSize(), 1, false);
    if (!off)
        return;
    setSlot(m_base, std::uint32_t(index), stored.word(off, false));
    stored.writeData(m_base + off);
}

void CVxJsonArray::replace(int index, const CVxJsonValue& value)
{
    if (index < 0 || index >= size()) {
        CVxMessageLogger().warning("CVxJsonArray::replace: Index out of range: %d", index);
        return;
    }
    const CVxJsonStoredValue stored(value);
    if (!detach(d, m_base, false, stored.dataSize()))
        return;
    const std::uint32_t off = makeRoom(m_base, std::uint32_t(index), stored.dataSize(), 1, true);
    // Offset 0 means no room was made, so neither slot nor data is written.
    if (!off)
        return;
    setSlot(m_base, std::uint32_t(index), stored.word(off, false));
    stored.writeData(m_base + off);
    d->countDeadBytes();
    // Compaction comes last, once the new slot and data are in place.
    compactIfDue(d, m_base);
}

CVxJsonArray::iterator CVxJsonArray::begin()
{
    detach(d, m_base, false, 0);
    return iterator(this, 0);
}

CVxJsonArray::iterator CVxJsonArray::end()
{
    detach(d, m_base, false, 0);
    // The size is taken now, so an end iterator does not follow later insertions.
    return iterator(this, size());
}
