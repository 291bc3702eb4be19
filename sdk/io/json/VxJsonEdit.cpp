#include "VxJsonEdit_p.h"

#include "CVxMessageLogger.h"
#include "VxJsonLayout_p.h"

namespace VxJson {

bool detach(SVxJsonData*& d, char*& base, bool object, std::uint32_t reserve)
{
    if (!d) {
        d = SVxJsonData::createEmpty(object, reserve);
        if (!d)
            return false;
        base = d->root();
        return true;
    }
    const bool alone = d->ref.load(std::memory_order_acquire) == 1;
    if (reserve == 0 && alone)
        return true;
    const bool isRoot = base == d->root();
    const std::uint64_t needed = kHeaderSize + std::uint64_t(baseSize(base));
    if (isRoot && alone && std::uint64_t(d->alloc) >= needed + reserve)
        return true;
    SVxJsonData* copy = SVxJsonData::clone(base, reserve);
    if (!copy)
        return false;
    if (isRoot)
        copy->compactionCount = d->compactionCount;
    SVxJsonData::release(d);
    d = copy;
    base = d->root();
    return true;
}

std::uint32_t makeRoom(char* base, std::uint32_t position, std::uint32_t dataSize, std::uint32_t items, bool replace)
{
    const std::uint32_t size = baseSize(base);
    if (std::uint64_t(size) + dataSize >= MaxSize) {
        CVxMessageLogger().info(
            "CVxJson: Document too large to store in data structure %d %d %d", int(size), int(dataSize), int(MaxSize));
        return 0;
    }
    const std::uint32_t off = tableOffset(base);
    const std::uint32_t count = baseCount(base);
    char* table = base + off;
    if (replace) {
        std::memmove(table + dataSize, table, 4 * std::size_t(count));
    } else {
        std::memmove(
            table + dataSize + 4 * items + 4 * position, table + 4 * position, 4 * std::size_t(count - position));
        std::memmove(table + dataSize, table, 4 * std::size_t(position));
    }
    setTableOffset(base, off + dataSize);
    for (std::uint32_t i = 0; i < items; ++i)
        setSlot(base, position + i, off);
    setBaseSize(base, size + dataSize);
    if (!replace) {
        setCountAndKind(base, count + items, baseIsObject(base));
        setBaseSize(base, size + dataSize + 4 * items);
    }
    return off;
}

void compact(SVxJsonData*& d, char*& base)
{
    detach(d, base, baseIsObject(base), 0);
    d->compactFrom(base);
    base = d->root();
}

void compactIfDue(SVxJsonData*& d, char*& base)
{
    const std::uint32_t pending = d->compactionCount;
    if (pending > 32 && pending >= baseCount(base) / 2)
        compact(d, base);
}

} // namespace VxJson
