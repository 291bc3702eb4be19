/*
 * Stores typed property values by id and checks each access before it touches them. In a set with
 * an owner, the owner's definition table decides which ids exist, their type, count and access; a
 * set without one takes its rules from the value stored first. Reads use the stored value, a
 * dynamic answer or the definition's default, and writes create the stored value on first use. A
 * read-write lock guards the stored values during these calls. The value methods do not follow
 * links, so a caller picks the set with answeringSet first.
 */
#include "CPluxPropertySet.h"

#include "CPluxObject.h"
#include "CVxMessageLogger.h"
#include "CVxReadWriteLocker.h"

#include <cstring>

namespace {

bool propertySetIsValueType(std::int32_t type)
{
    return type >= kPluxValuePointer && type <= kPluxValueInt;
}

// One way an operation is refused: when it applies, the message (with the id and the index) and
// the code.
struct SPluxPropertyRefusal {
    bool applies;
    std::int32_t code;
    const char* message;
};

// The code of the first refusal that applies, logged; ok when none does.
std::int32_t propertySetRefusal(std::int32_t id, std::int32_t index, std::initializer_list<SPluxPropertyRefusal> refusals)
{
    // Order matters, as the first match decides the code: a write with the wrong type to a
    // read-only property is a bad argument. All conditions are evaluated before the call, so each
    // must be valid to compute even when an earlier one applies.
    for (const SPluxPropertyRefusal& refusal : refusals) {
        if (!refusal.applies)
            continue;
        CVxMessageLogger().warning(refusal.message, id, index);
        return refusal.code;
    }
    return kPluxResultOk;
}

} // namespace

CPluxPropertySet::CPluxPropertySet(CPluxObject* owner)
    : m_owner(owner)
{
}

CPluxPropertySet::~CPluxPropertySet() = default;

// The base class answers no id itself. An override is consulted only while m_answersDynamically is
// set.
bool CPluxPropertySet::dynamicValue(std::int32_t, std::int32_t, CVxVariant*) const
{
    return false;
}

// Empties the content but keeps type and count: a count of 3 gives three empty slots, and a list
// (-1) gives none.
void CPluxPropertySet::SValue::zero()
{
    if (count == 1) {
        single = SPluxPropertySlot();
        return;
    }
    list.assign(count < 0 ? 0 : std::size_t(count), SPluxPropertySlot());
}

// Null means either that the set has no owner or table, or that the table lacks the id; callers
// tell these apart by testing m_owner.
const SPluxPropertyDefinition* CPluxPropertySet::definition(std::int32_t id) const
{
    const CPluxPropertyDefinitionTable* table = m_owner ? m_owner->definitionTable() : nullptr;
    if (!table)
        return nullptr;
    return table->find(id);
}

// Needs an owner, so callers test m_owner first.
std::int32_t CPluxPropertySet::ownerType() const
{
    return m_owner->objectType();
}

// The value that a first write starts from. It begins with the definition's default, so that
// writing one entry leaves the others at theirs: with defaults 1, 1, 1, setting index 2 to 5 gives
// 1, 1, 5. Without a definition it is an empty list of the given type.
CPluxPropertySet::SValue CPluxPropertySet::initialValue(const SPluxPropertyDefinition* definition, std::int32_t type)
{
    SValue value;
    value.type = type;
    value.defined = definition != nullptr;
    value.count = definition ? definition->count : -1;
    if (definition && definition->hasDefault) {
        value.single = definition->defaultSingle;
        if (value.count != 1)
            value.list = definition->defaultList;
        return value;
    }
    value.zero();
    return value;
}

// Takes no lock, so it belongs in construction, before other threads can reach the set. It also
// skips the read-only check, which is how an object fills properties that plug-ins may only read.
bool CPluxPropertySet::defineValue(
    std::int32_t id, std::int32_t type, bool readOnly, std::int32_t count, const std::vector<CVxVariant>& values)
{
    if (id < 0 || id > 49999 || !propertySetIsValueType(type))
        return false;
    // A set without an owner has no table to consult and accepts any id in the range.
    if (m_owner && !definition(id))
        return false;
    SValue value;
    value.type = type;
    value.readOnly = readOnly;
    // Records whether a definition stands behind the value; refuseStoredRead picks its checks by
    // it.
    value.defined = m_owner != nullptr;
    value.count = count;
    if (count == 1) {
        if (!values.empty())
            value.single = SPluxPropertySlot::fromVariant(type, values.front());
    } else {
        for (const CVxVariant& variant : values)
            value.list.push_back(SPluxPropertySlot::fromVariant(type, variant));
    }
    // insert keeps a value that is already there, so the first definition of an id wins and the
    // answer is true all the same.
    m_values.insert(id, std::move(value));
    return true;
}

std::int32_t CPluxPropertySet::getValue(std::int32_t id, std::int32_t index, std::int32_t type, CVxVariant* out) const
{
    // Tested here because getSlot is given the local slot and cannot see a null out.
    if (!out)
        return kPluxResultBadArgument;
    SPluxPropertySlot slot;
    const std::int32_t result = getSlot(id, index, type, &slot);
    if (result == kPluxResultOk)
        *out = slot.toVariant(type);
    return result;
}

std::int32_t CPluxPropertySet::getValues(
    std::int32_t id, std::int32_t count, std::int32_t type, std::vector<CVxVariant>* out) const
{
    if (!out)
        return kPluxResultBadArgument;
    // Cleared first, so a refused read leaves an empty vector and no old entries.
    out->clear();
    std::vector<SPluxPropertySlot> entries;
    const std::int32_t result = getSlots(id, count, type, &entries);
    for (const SPluxPropertySlot& slot : entries)
        out->push_back(slot.toVariant(type));
    return result;
}

// Works out why a stored value could not be read, and answers with an error in every case. The
// last return covers what the checks leave over, such as index 3 in a stored list of three
// entries.
std::int32_t CPluxPropertySet::refuseStoredRead(const SValue& value, std::int32_t id, std::int32_t index, std::int32_t type)
{
    if (const std::int32_t refused = propertySetRefusal(id, index,
            { { value.defined && type != value.type, kPluxResultBadArgument, "Get property %d: value type mismatch!" },
                { !value.defined && type != value.type, kPluxResultBadArgument,
                    "Get ownerless property %d: value type mismatch!" },
                { !value.defined && value.count != -1 && index >= value.count, kPluxResultOutOfRange,
                    "Get ownerless property %d: Index %d out of range!" } }))
        return refused;
    CVxMessageLogger().warning("Get property %d: Index %d out of range!", id, index);
    return kPluxResultOutOfRange;
}

std::int32_t CPluxPropertySet::getSlot(
    std::int32_t id, std::int32_t index, std::int32_t type, SPluxPropertySlot* out) const
{
    if (id < 0 || index < 0 || !out)
        return kPluxResultBadArgument;
    // A stored value carries its definition's type and count, so that a read of it needs no look-up
    // in the table; only a set that answers some ids itself must ask first.
    if (!m_answersDynamically) {
        // The lock lives only in this block, so it is released before the slower path looks at the
        // definition and takes it again.
        const CVxReadLocker locker(&m_lock);
        if (const SValue* value = m_values.find(id))
            return readStored(*value, id, index, type, out);
    }
    const SPluxPropertyDefinition* defined = definition(id);
    if (defined) {
        // With a fixed count of 4, index 3 passes and index 4 is refused; a count of -1 sets no
        // upper limit here.
        if (const std::int32_t refused = propertySetRefusal(id, index,
                { { type != defined->type, kPluxResultBadArgument, "Get property %d: value type mismatch!" },
                    { defined->count != -1 && index >= defined->count, kPluxResultOutOfRange,
                        "Get property %d: Index %d out of range!" } }))
            return refused;
        CVxVariant answer;
        // Asked before the lock is taken. An id the override declines falls through to the stored
        // value or the default.
        if (m_answersDynamically && dynamicValue(id, index, &answer)) {
            out->assignFrom(type, SPluxPropertySlot::fromVariant(type, answer));
            return kPluxResultOk;
        }
    } else if (m_owner) {
        CVxMessageLogger().warning("Get property %d: Unsupported property in object type %d!", id, ownerType());
        return kPluxResultUnsupported;
    }

    const CVxReadLocker locker(&m_lock);
    // Another thread may have stored the value since the first look-up, and a dynamic set has not
    // looked yet.
    const SValue* value = m_values.find(id);
    if (!value) {
        // An owner without a definition has returned above, so this is an unset id in a set
        // without an owner.
        if (!defined)
            return kPluxResultUnsupported;
        // The default is answered without being stored. With no default, an unset property reads
        // as an empty slot.
        if (defined->hasDefault)
            out->assignFrom(type, defined->count == 1 ? defined->defaultSingle : defined->defaultList[std::size_t(index)]);
        else
            out->assignFrom(type, SPluxPropertySlot());
        return kPluxResultOk;
    }
    return readStored(*value, id, index, type, out);
}

// Copies the raw bytes of the slot, so size must fit the type: 4 for an int32_t, 8 for a double.
// On failure out is left untouched.
std::int32_t CPluxPropertySet::getNumberBySlot(
    std::int32_t id, std::int32_t index, std::int32_t type, void* out, std::size_t size) const
{
    SPluxPropertySlot slot;
    const std::int32_t result = getSlot(id, index, type, &slot);
    if (result == kPluxResultOk)
        std::memcpy(out, &slot.pointer, size);
    return result;
}

std::int32_t CPluxPropertySet::getSlots(
    std::int32_t id, std::int32_t count, std::int32_t type, std::vector<SPluxPropertySlot>* out) const
{
    if (!out)
        return kPluxResultBadArgument;
    out->clear();
    if (id < 0 || count < 1)
        return kPluxResultBadArgument;
    // Refused before any entry is built, so a huge count cannot cause a huge allocation.
    if (count > kMaxListLength) {
        CVxMessageLogger().warning("Get property %d array: value count out of range!", id);
        return kPluxResultOutOfRange;
    }
    const SPluxPropertyDefinition* defined = definition(id);
    if (defined) {
        // The count is passed in the place of the index, for the log message.
        if (const std::int32_t refused = propertySetRefusal(id, count,
                { { type != defined->type, kPluxResultBadArgument, "Get property %d array: value type mismatch!" },
                    { defined->count != -1 && defined->count < count, kPluxResultOutOfRange,
                        "Get property %d array: value count out of range!" } }))
            return refused;
        CVxVariant answer;
        // Dynamic answers count only as a complete set. If four are wanted and the override
        // declines index 2, the two collected entries are dropped below and the stored value or
        // default answers for all four.
        for (std::int32_t index = 0; m_answersDynamically && index < count && dynamicValue(id, index, &answer); ++index)
            out->push_back(SPluxPropertySlot::fromVariant(type, answer));
        if (out->size() == std::size_t(count))
            return kPluxResultOk;
        out->clear();
    } else if (m_owner) {
        CVxMessageLogger().warning(
            "Get property %d array: Unsupported property in object type %d!", id, ownerType());
        return kPluxResultUnsupported;
    }

    const CVxReadLocker locker(&m_lock);
    const SValue* value = m_values.find(id);
    if (!value) {
        if (!defined)
            return kPluxResultUnsupported;
        // A list definition has no defaults, so only a fixed count reaches the default list.
        if (defined->hasDefault && defined->count != 1 && defined->defaultList.size() < std::size_t(count)) {
            CVxMessageLogger().warning("Get ownerless property %d array: Value count out of range!", id);
            return kPluxResultOutOfRange;
        }
        for (std::int32_t index = 0; index < count; ++index) {
            if (!defined->hasDefault)
                out->emplace_back();
            else
                out->push_back(defined->count == 1 ? defined->defaultSingle : defined->defaultList[std::size_t(index)]);
        }
        return kPluxResultOk;
    }
    // The last check holds for defined values too: a list property that stores three entries
    // refuses a request for five.
    if (const std::int32_t refused = propertySetRefusal(id, count,
            { { !defined && type != value->type, kPluxResultBadArgument,
                  "Get ownerless property %d array: value type mismatch!" },
                { !defined && value->count != -1 && value->count < count, kPluxResultOutOfRange,
                    "Get ownerless property %d array: Value count out of range!" },
                { value->length() < std::size_t(count), kPluxResultOutOfRange,
                    "Get property %d array: Value count out of range!" } }))
        return refused;
    // Asking for fewer entries than are stored is allowed and gives the first ones.
    for (std::int32_t index = 0; index < count; ++index)
        out->push_back(value->slot(std::size_t(index)));
    return kPluxResultOk;
}

std::int32_t CPluxPropertySet::setValue(std::int32_t id, std::int32_t index, std::int32_t type, const CVxVariant& value)
{
    if (id < 0)
        return kPluxResultBadArgument;
    const SPluxPropertyDefinition* defined = definition(id);
    if (defined) {
        // A negative index is refused for a fixed count but passes for a list, where it means
        // append.
        if (const std::int32_t refused = propertySetRefusal(id, index,
                { { type != defined->type, kPluxResultBadArgument, "Set property %d: value type mismatch!" },
                    { defined->readOnly, kPluxResultUnsupported, "Set property %d: read only property!" },
                    { defined->count != -1 && (index < 0 || index >= defined->count), kPluxResultOutOfRange,
                        "Set property %d: Index %d out of range!" } }))
            return refused;
    } else if (m_owner) {
        CVxMessageLogger().warning("Set property %d: Unsupported property in object type %d!", id, ownerType());
        return kPluxResultUnsupported;
    } else if (!propertySetIsValueType(type)) {
        CVxMessageLogger().warning("Set ownerless property %d: value type mismatch!", id);
        return kPluxResultBadArgument;
    }
    // Indexes start at 0, so the highest one allowed is kMaxListLength - 1.
    if (index >= kMaxListLength) {
        CVxMessageLogger().warning("Set property %d: Index %d out of range!", id, index);
        return kPluxResultOutOfRange;
    }

    // The checks above read no stored values and run without the lock. From here the look-up, the
    // insertion and the write form one step that other threads cannot split.
    const CVxWriteLocker locker(&m_lock);
    SValue* found = m_values.find(id);
    // In a set without an owner the first write fixes the type: after an int is stored, a double
    // for the same id is refused.
    if (found && !defined) {
        const SValue& stored = *found;
        if (const std::int32_t refused = propertySetRefusal(id, index,
                { { type != stored.type, kPluxResultBadArgument, "Set ownerless property %d: value type mismatch!" },
                    { stored.readOnly, kPluxResultUnsupported, "Set ownerless property %d: read only property!" },
                    { stored.count != -1 && (index < 0 || index >= stored.count), kPluxResultOutOfRange,
                        "Set ownerless property %d: Index %d out of range!" } }))
            return refused;
    }
    // insert can move the stored values in memory, so this reference is good only under the lock
    // and until the next insertion or erasure.
    SValue& stored = found ? *found : m_values.insert(id, initialValue(defined, type));
    if (stored.count != 1) {
        if (index < 0) {
            // The earlier limit check saw only a negative index, so an append has to be tested
            // against the current length.
            if (stored.list.size() >= std::size_t(kMaxListLength)) {
                CVxMessageLogger().warning("Set property %d: Index %d out of range!", id, index);
                return kPluxResultOutOfRange;
            }
            index = std::int32_t(stored.list.size());
        }
        // Writing past the end fills the gap with empty slots: index 5 in a list of two makes six
        // entries, with 2 to 4 empty.
        if (std::size_t(index) >= stored.list.size())
            stored.list.resize(std::size_t(index) + 1);
    }
    stored.slot(std::size_t(index)) = SPluxPropertySlot::fromVariant(stored.type, value);
    return kPluxResultOk;
}

std::int32_t CPluxPropertySet::setValues(
    std::int32_t id, std::int32_t count, std::int32_t type, const std::vector<CVxVariant>& values)
{
    if (id < 0)
        return kPluxResultBadArgument;
    // The loop at the end reads values up to count, so the two sizes must agree.
    if (count < 1 || std::size_t(count) != values.size()) {
        CVxMessageLogger().warning("Set property %d array: value count mismatch!", id);
        return kPluxResultBadArgument;
    }
    const SPluxPropertyDefinition* defined = definition(id);
    if (defined) {
        if (const std::int32_t refused = propertySetRefusal(id, count,
                { { type != defined->type, kPluxResultBadArgument, "Set property %d array: value type mismatch!" },
                    { defined->readOnly, kPluxResultUnsupported, "Set property %d array: read only property!" },
                    { defined->count != -1 && defined->count < count, kPluxResultOutOfRange,
                        "Set property %d array: value count out of range!" } }))
            return refused;
    } else if (m_owner) {
        CVxMessageLogger().warning(
            "Set property %d array: Unsupported property in object type %d!", id, ownerType());
        return kPluxResultUnsupported;
    } else if (!propertySetIsValueType(type)) {
        CVxMessageLogger().warning("Set ownerless property %d array: value type mismatch!", id);
        return kPluxResultBadArgument;
    }
    if (count > kMaxListLength) {
        CVxMessageLogger().warning("Set property %d array: value count out of range!", id);
        return kPluxResultOutOfRange;
    }

    const CVxWriteLocker locker(&m_lock);
    SValue* found = m_values.find(id);
    // Without a definition the stored value sets the rules, and it can be examined only under the
    // lock.
    if (found && !defined) {
        const SValue& stored = *found;
        if (const std::int32_t refused = propertySetRefusal(id, count,
                { { type != stored.type, kPluxResultBadArgument, "Set ownerless property %d array: value type mismatch!" },
                    { stored.readOnly, kPluxResultUnsupported, "Set ownerless property %d array: read only property!" },
                    { stored.count != -1 && stored.count < count, kPluxResultOutOfRange,
                        "Set property %d array: value count out of range!" } }))
            return refused;
    }
    SValue& stored = found ? *found : m_values.insert(id, initialValue(defined, type));
    // A list grows but does not shrink: writing two entries into a list of five replaces the first
    // two and keeps the other three.
    if (stored.count != 1 && stored.list.size() < std::size_t(count))
        stored.list.resize(std::size_t(count));
    for (std::int32_t index = 0; index < count; ++index)
        stored.slot(std::size_t(index)) = SPluxPropertySlot::fromVariant(stored.type, values[std::size_t(index)]);
    return kPluxResultOk;
}

std::int32_t CPluxPropertySet::resetValue(std::int32_t id)
{
    if (id < 0)
        return kPluxResultBadArgument;
    const SPluxPropertyDefinition* defined = definition(id);
    // Read-only is a bad argument for a reset, while the setters answer unsupported for it.
    if (defined && defined->readOnly) {
        CVxMessageLogger().warning("Reset property %d: read only property!", id);
        return kPluxResultBadArgument;
    }
    const CVxWriteLocker locker(&m_lock);
    if (defined) {
        // Dropping the stored value brings back the definition's default on the next read.
        // Resetting an id that was never set succeeds as well.
        m_values.erase(id);
        return kPluxResultOk;
    }
    SValue* found = m_values.find(id);
    // An id that the owner's table lacks ends here too, since neither defineValue nor the setters
    // would have stored it.
    if (!found) {
        CVxMessageLogger().warning("Reset ownerless property %d: unset property!", id);
        return kPluxResultUnsupported;
    }
    if (found->readOnly) {
        CVxMessageLogger().warning("Reset ownerless property %d: read only property!", id);
        return kPluxResultBadArgument;
    }
    // There is no default to return to, so the entry stays with its type and count and only its
    // content is emptied; a later write must still match that type.
    found->zero();
    return kPluxResultOk;
}

std::int32_t CPluxPropertySet::valueCount(std::int32_t id, std::int32_t* out) const
{
    if (id < 0 || !out)
        return kPluxResultBadArgument;
    {
        // A stored value carries its own count, so the definition is needed only for an unset id.
        const CVxReadLocker locker(&m_lock);
        if (const SValue* found = m_values.find(id)) {
            const SValue& value = *found;
            *out = value.count == -1 ? std::int32_t(value.list.size()) : value.count;
            return kPluxResultOk;
        }
    }
    // An unset list counts 0 entries, while an unset property with a fixed count of 4 still
    // reports 4.
    if (const SPluxPropertyDefinition* defined = definition(id)) {
        *out = defined->count == -1 ? 0 : defined->count;
        return kPluxResultOk;
    }
    *out = 0;
    // The output is zeroed even though the call fails.
    return kPluxResultBadArgument;
}

// The first link of an id stays, and a second call for it changes nothing but still answers true.
// The other set is part of its owner, so that owner has to outlive this link, as the descriptor
// retained by a parameter instance does.
bool CPluxPropertySet::link(std::int32_t id, CPluxPropertySet* other)
{
    if (id < 0 || !other)
        return false;
    if (!linkedSet(id))
        m_links.emplace_back(id, other);
    return true;
}

