#pragma once

#include "CVxReadWriteLocker.h"
#include "CVxVariant.h"
#include "PluxPlugin.h"
#include "SPluxPropertyDefinition.h"

#include <QReadWriteLock>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

class CPluxObject;

// The typed values of one plug-in object by property id, checked against the definition table of
// its owner; a set without owner accepts any id (the argument sets of actions). Results are the
// interface's codes, every refusal logged as a warning. Reads and writes may come from any thread
// (one read-write lock); defineValue and link only while the owner is built, before other threads
// see it. The set's own operations never follow links: the property suite does.
class CPluxPropertySet {
public:
    // The owner is not counted: it embeds the set.
    explicit CPluxPropertySet(CPluxObject* owner = nullptr);
    virtual ~CPluxPropertySet();
    CPluxPropertySet(const CPluxPropertySet&) = delete;
    CPluxPropertySet& operator=(const CPluxPropertySet&) = delete;

    CPluxObject* owner() const { return m_owner; }
    PluxPropertySetHandle handle() { return reinterpret_cast<PluxPropertySetHandle>(this); }
    static CPluxPropertySet* fromHandle(PluxPropertySetHandle handle)
    {
        return reinterpret_cast<CPluxPropertySet*>(handle);
    }

    // A value the host gives the object; an id that holds a value already keeps it.
    bool defineValue(std::int32_t id, std::int32_t type, bool readOnly, std::int32_t count,
        const std::vector<CVxVariant>& values);

    std::int32_t getValue(std::int32_t id, std::int32_t index, std::int32_t type, CVxVariant* out) const;
    std::int32_t getValues(std::int32_t id, std::int32_t count, std::int32_t type, std::vector<CVxVariant>* out) const;
    // The same reads without variants, for the suites: only the member of the type is written.
    std::int32_t getSlot(std::int32_t id, std::int32_t index, std::int32_t type, SPluxPropertySlot* out) const;
    std::int32_t getSlots(
        std::int32_t id, std::int32_t count, std::int32_t type, std::vector<SPluxPropertySlot>* out) const;
    // getSlot of a pointer, double or int, inline: a stored number is read without a call but the
    // lock's and without a slot, whose byte array costs calls of its own. Anything else is getSlot's.
    template <typename Number>
    std::int32_t getNumber(std::int32_t id, std::int32_t index, std::int32_t type, Number* out) const
    {
        static_assert(sizeof(Number) <= sizeof(void*));
        if (id >= 0 && index >= 0 && !m_answersDynamically) {
            const CVxReadLocker locker(&m_lock);
            const SValue* value = m_values.find(id);
            if (value && readsStored(*value, index, type)) {
                std::memcpy(out, &value->slot(std::size_t(index)).pointer, sizeof(Number));
                return kPluxResultOk;
            }
        }
        return getNumberBySlot(id, index, type, out, sizeof(Number));
    }
    // A negative index appends to a list.
    std::int32_t setValue(std::int32_t id, std::int32_t index, std::int32_t type, const CVxVariant& value);
    std::int32_t setValues(std::int32_t id, std::int32_t count, std::int32_t type, const std::vector<CVxVariant>& values);
    std::int32_t resetValue(std::int32_t id);
    std::int32_t valueCount(std::int32_t id, std::int32_t* out) const;

    // Reads of the id are answered by the other set (through the property suite). The first link
    // of an id stays.
    bool link(std::int32_t id, CPluxPropertySet* other);
    CPluxPropertySet* linkedSet(std::int32_t id) const
    {
        for (const auto& [linkedId, set] : m_links) {
            if (linkedId == id)
                return set;
        }
        return nullptr;
    }
    // The set that answers reads of the id: links followed until a set does not link it. Inline,
    // since every suite read asks.
    CPluxPropertySet* answeringSet(std::int32_t id)
    {
        CPluxPropertySet* set = this;
        while (CPluxPropertySet* next = set->linkedSet(id))
            set = next;
        return set;
    }

    // A list grows to at most this many values, so that one write cannot take the memory.
    static constexpr std::int32_t kMaxListLength = 1 << 16;

protected:
    // Answers a read before the stored values are consulted; the base declines. Asked only when
    // a subclass sets m_answersDynamically, so that plain reads skip the call.
    virtual bool dynamicValue(std::int32_t id, std::int32_t index, CVxVariant* out) const;
    bool m_answersDynamically = false;

private:
    struct SValue {
        std::int32_t type = 0;
        bool readOnly = false;
        // Made for an id of the owner's table: its type and count are the definition's.
        bool defined = false;
        // 1: the single slot; -1: a list that grows as written; N: a list of N values.
        std::int32_t count = 1;
        SPluxPropertySlot single;
        std::vector<SPluxPropertySlot> list;

        std::size_t length() const { return count == 1 ? 1 : list.size(); }
        SPluxPropertySlot& slot(std::size_t index) { return count == 1 ? single : list[index]; }
        const SPluxPropertySlot& slot(std::size_t index) const { return count == 1 ? single : list[index]; }
        void zero();
    };

    const SPluxPropertyDefinition* definition(std::int32_t id) const;
    // Whether a read of the stored value with this index and type succeeds.
    static bool readsStored(const SValue& value, std::int32_t index, std::int32_t type)
    {
        return type == value.type && (value.count == -1 || index < value.count) && std::size_t(index) < value.length();
    }
    // Reads a stored value, checked as a read of its definition or of an owner-less value; the
    // common read stays inline, the refusals are sorted out apart.
    static std::int32_t readStored(
        const SValue& value, std::int32_t id, std::int32_t index, std::int32_t type, SPluxPropertySlot* out)
    {
        if (!readsStored(value, index, type))
            return refuseStoredRead(value, id, index, type);
        out->assignFrom(type, value.slot(std::size_t(index)));
        return kPluxResultOk;
    }
    // getNumber's way through getSlot, apart so that the inline read stays small.
    [[gnu::noinline]] std::int32_t getNumberBySlot(
        std::int32_t id, std::int32_t index, std::int32_t type, void* out, std::size_t size) const;
    static std::int32_t refuseStoredRead(const SValue& value, std::int32_t id, std::int32_t index, std::int32_t type);
    static SValue initialValue(const SPluxPropertyDefinition* definition, std::int32_t type);
    std::int32_t ownerType() const;

    CPluxObject* const m_owner;
    CPluxIdMap<SValue> m_values;
    // Few per set, so a scan beats a hash.
    std::vector<std::pair<std::int32_t, CPluxPropertySet*>> m_links;
    // On a cache line of its own, last: readers on several cores write the lock on every read, and
    // the fields each read needs should not move between the cores with it.
    alignas(64) mutable QReadWriteLock m_lock;
};
