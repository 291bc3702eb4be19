/*
 * Looks up and edits the members of an object inside a packed block. The base has a table of
 * 32-bit slots sorted by key; each slot is the offset of an entry made of the value's word, the
 * key and then the value's data. Lookups go through lowerBound, and edits through insert or
 * removeAt. An edit detaches first, changes the table, counts dead bytes and compacts last, so
 * addresses taken before detaching or compacting must not be used afterwards.
 */
#include "CVxJsonObject.h"

#include "CVxJsonStoredValue_p.h"
#include "SVxJsonData.h"
#include "VxJsonEdit_p.h"
#include "VxJsonLayout_p.h"
#include "VxJsonText_p.h"

#include <algorithm>

using namespace VxJson;

namespace {

// Keys up to this many units are narrowed for the search.
constexpr int kNarrowKeyLimit = 128;

// Most stored keys are Latin-1, and two Latin-1 keys compare with one memcmp; so a UTF-16 key
// that Latin-1 can hold is searched in that form, which orders the same way unit by unit.
SUnits narrowed(const SUnits& key, char (&buffer)[kNarrowKeyLimit])
{
    // A narrowed result points into the caller's buffer, so that buffer has to live as long as the
    // key is used. Longer keys and keys with a unit above 0xFF are searched as they came.
    if (key.latin1 || key.length > kNarrowKeyLimit)
        return key;
    for (int i = 0; i < key.length; ++i) {
        const unsigned unit = key.unit(i);
        if (unit > 0xFF)
            return key;
        buffer[i] = char(unit);
    }
    return { buffer, key.length, true };
}

} // namespace

int CVxJsonObject::lowerBound(const SUnits& wanted, bool* found) const
{
    char buffer[kNarrowKeyLimit];
    const SUnits key = narrowed(wanted, buffer);
    const int count = size();
    // The answer stays within [min, min + n]. With 5 members and a key belonging at 3, the probes
    // are 2 (too small, min = 3, n = 2), 4 (n = 1) and 3 (n = 0), which leaves min = 3.
    int min = 0;
    int n = count;
    while (n > 0) {
        const int half = n / 2;
        const int middle = min + half;
        if (compareKeys(entryKey(m_base + slot(m_base, std::uint32_t(middle))), key) >= 0) {
            n = half;
        } else {
            min = middle + 1;
            n -= half + 1;
        }
    }
    *found = min < count && compareKeys(entryKey(m_base + slot(m_base, std::uint32_t(min))), key) == 0;
    // Without a match this is the position where the key would be inserted, which equals the count
    // when every stored key is smaller.
    return min;
}

bool CVxJsonObject::contains(const CVxString& key) const
{
    bool found = false;
    lowerBound(unitsOf(key), &found);
    return found;
}

bool CVxJsonObject::contains(CVxLatin1String key) const
{
    bool found = false;
    lowerBound(unitsOf(key), &found);
    return found;
}

CVxJsonValue CVxJsonObject::valueOf(const SUnits& key) const
{
    bool found = false;
    const int index = lowerBound(key, &found);
    return found ? valueAt(index) : CVxJsonValue(CVxJsonValue::Undefined);
}

CVxJsonValue CVxJsonObject::value(const CVxString& key) const
{
    return valueOf(unitsOf(key));
}

CVxJsonValue CVxJsonObject::value(CVxLatin1String key) const
{
    return valueOf(unitsOf(key));
}

CVxJsonValueRef CVxJsonObject::operator[](CVxLatin1String key)
{
    bool found = false;
    int index = lowerBound(unitsOf(key), &found);
    if (!found) {
        const iterator inserted = insert(CVxString(key), CVxJsonValue(CVxJsonValue::Null));
        // A refused insert leaves a slot past the end, which ignores what is assigned to it.
        index = inserted.object() ? inserted.index() : size();
    }
    return CVxJsonValueRef(this, index);
}

CVxJsonObject::iterator CVxJsonObject::insert(const CVxString& key, const CVxJsonValue& value)
{
    if (value.isUndefined()) {
        bool found = false;
        const int index = lowerBound(unitsOf(key), &found);
        if (found)
            removeAt(index);
        return end();
    }
    // Prepared before detaching. If `value` lies in this object's own block, it is a second
    // holder, so detaching copies the block and the bytes to be stored stay where they are.
    const CVxJsonStoredValue stored(value);
    const bool latin1Key = storesAsLatin1(key);
    // An entry starts with the 4-byte word, then the key; the value's data begins at this offset.
    // The sums are 64-bit so that large sizes cannot wrap.
    const std::uint64_t valueOffset = 4 + std::uint64_t(stringStorage(key.size(), latin1Key));
    const std::uint64_t required = valueOffset + stored.dataSize();
    // The extra 4 bytes are for a new table slot. Clamping to MaxSize turns an oversized sum into
    // a request that is refused instead of one cut down to 32 bits.
    if (!detach(d, m_base, true, std::uint32_t(std::min<std::uint64_t>(required + 4, MaxSize))))
        return iterator();
    // With no members left nothing in the data area is live, so the table restarts right behind
    // the base's header.
    if (baseCount(m_base) == 0)
        setTableOffset(m_base, kBaseSize);
    bool found = false;
    // Searched only now, because detaching may have changed m_base. A match makes the old entry
    // dead and lets its slot be reused.
    const int index = lowerBound(unitsOf(key), &found);
    if (found)
        d->countDeadBytes();
    // detach refused any `required` that comes near MaxSize, so it fits 32 bits here.
    const std::uint32_t off = makeRoom(m_base, std::uint32_t(index), std::uint32_t(required), 1, found);
    // Offset 0 is the base's own header and never an entry, so it can signal failure.
    if (!off) {
        detach(d, m_base, true, 0);
        return end();
    }
    char* entry = m_base + off;
    // Offsets in words count from the base, not from the entry: with off 40 and valueOffset 12,
    // the word refers to base + 52.
    store32(entry, stored.word(off + std::uint32_t(valueOffset), latin1Key));
    writeStoredString(entry + 4, key, latin1Key);
    if (stored.dataSize())
        stored.writeData(entry + valueOffset);
    // Compacting may move the block, so `entry` and `off` are stale from here on. `index` still
    // holds, since packing keeps the order of the slots.
    compactIfDue(d, m_base);
    return iterator(this, index);
}

void CVxJsonObject::removeAt(int index)
{
    // Must come before the table's address is taken, as it may replace m_base.
    detach(d, m_base, true, 0);
    const std::uint32_t count = baseCount(m_base);
    char* table = m_base + tableOffset(m_base);
    // Closes the gap in the table only; the entry itself stays behind as dead bytes. With 5
    // members and index 1, the 3 slots after it (12 bytes) move down.
    std::memmove(table + 4 * index, table + 4 * (index + 1), 4 * std::size_t(count - std::uint32_t(index) - 1));
    setCountAndKind(m_base, count - 1, true);
    d->countDeadBytes();
    compactIfDue(d, m_base);
}

CVxJsonValue CVxJsonObject::take(const CVxString& key)
{
    bool found = false;
    const int index = lowerBound(unitsOf(key), &found);
    if (!found)
        return CVxJsonValue(CVxJsonValue::Undefined);
    // Read before removal: an array or object value holds the block, so the edit below works on a
    // copy and the taken base stays valid.
    CVxJsonValue taken = valueAt(index);
    removeAt(index);
    return taken;
}

CVxString CVxJsonObject::keyAt(int index) const
{
    if (index < 0 || index >= size())
        return CVxString();
    return readStoredString(entryKey(m_base + slot(m_base, std::uint32_t(index))));
}

CVxJsonValue CVxJsonObject::valueAt(int index) const
{
    if (index < 0 || index >= size())
        return CVxJsonValue(CVxJsonValue::Undefined);
    // The slot leads to the entry, whose first word describes the value.
    return CVxJsonValue(d, m_base, load32(m_base + slot(m_base, std::uint32_t(index))));
}

void CVxJsonObject::setValueAt(int index, const CVxJsonValue& value)
{
    if (index < 0 || index >= size())
        return;
    // Goes by key, so an undefined value removes the member and shifts the later indices down by
    // one.
    insert(keyAt(index), value);
}
