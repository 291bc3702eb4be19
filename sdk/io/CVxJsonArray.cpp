/*
 * Implements a JSON array as a reference to a shared data block plus the array's base address.
 * Copies share the block, and changes call detach first, which may replace both pointers. A null
 * block reads as an empty array.
 */
#include "CVxJsonArray.h"

#include "CVxJsonStoredValue_p.h"
#include "CVxMessageLogger.h"
#include "SVxJsonData.h"
#include "VxJsonEdit_p.h"
#include "VxJsonLayout_p.h"

#include <utility>

using namespace VxJson;

CVxJsonArray::CVxJsonArray(SVxJsonData* data, char* base)
    : d(data)
    , a(base)
{
    SVxJsonData::acquire(d);
}

CVxJsonArray::CVxJsonArray(const CVxJsonArray& other)
    : CVxJsonArray(other.d, other.a)
{
}

CVxJsonArray::CVxJsonArray(CVxJsonArray&& other) noexcept
{
    swap(other);
}

// The parameter is already a copy; after the swap it holds the old block and releases it on
// return.
CVxJsonArray& CVxJsonArray::operator=(CVxJsonArray other) noexcept
{
    swap(other);
    return *this;
}

CVxJsonArray::~CVxJsonArray()
{
    SVxJsonData::release(d);
}

void CVxJsonArray::swap(CVxJsonArray& other) noexcept
{
    std::swap(d, other.d);
    std::swap(a, other.a);
}

int CVxJsonArray::size() const
{
    return d ? int(baseCount(a)) : 0;
}

CVxJsonValue CVxJsonArray::at(int index) const
{
    if (index < 0 || index >= size())
        return CVxJsonValue(CVxJsonValue::Undefined);
    return CVxJsonValue(d, a, slot(a, std::uint32_t(index)));
}

void CVxJsonArray::insert(int index, const CVxJsonValue& value)
{
    if (index < 0 || index > size()) {
        CVxMessageLogger().warning("CVxJsonArray::insert: Index out of range: %d", index);
        return;
    }
    const CVxJsonStoredValue stored(value);
    // Asks for the value's bytes plus 4 for the new slot; an index equal to size() appends.
    if (!detach(d, a, false, stored.dataSize() + 4))
        return;
    if (baseCount(a) == 0)
        setTableOffset(a, kBaseSize);
    const std::uint32_t off = makeRoom(a, std::uint32_t(index), stored.dataSize(), 1, false);
    if (!off)
        return;
    setSlot(a, std::uint32_t(index), stored.word(off, false));
    stored.writeData(a + off);
}

void CVxJsonArray::replace(int index, const CVxJsonValue& value)
{
    if (index < 0 || index >= size()) {
        CVxMessageLogger().warning("CVxJsonArray::replace: Index out of range: %d", index);
        return;
    }
    const CVxJsonStoredValue stored(value);
    if (!detach(d, a, false, stored.dataSize()))
        return;
    const std::uint32_t off = makeRoom(a, std::uint32_t(index), stored.dataSize(), 1, true);
    if (!off)
        return;
    setSlot(a, std::uint32_t(index), stored.word(off, false));
    stored.writeData(a + off);
    // The old value's bytes stay behind as dead space. Compaction comes last because it may move
    // what off refers to.
    d->countDeadBytes();
    compactIfDue(d, a);
}

CVxJsonArray::iterator CVxJsonArray::begin()
{
    // Detaches up front because the iterator can be written through; it holds the array and an
    // index, not an address in the block.
    detach(d, a, false, 0);
    return iterator(this, 0);
}

CVxJsonArray::iterator CVxJsonArray::end()
{
    detach(d, a, false, 0);
    return iterator(this, size());
}
