/*
 * Implements the property part of the C interface: typed setters and getters for single values and
 * arrays, plus reset and count. The exported functions are thin wrappers whose argument type
 * selects one of four template instantiations, and SPluxSuiteValue supplies the type tag and the
 * conversions for it. Values go in as CVxVariant and come out as numbers or as SPluxPropertySlot.
 * Writes and resets act on the set behind the handle, while reads and counts first ask that set
 * which set answers the id. Texts need storage that outlives the call, which a per-thread list
 * provides.
 */
#include "CPluxPropertySet.h"
#include "VxPluxHostSuites.h"

#include <type_traits>
#include <vector>

namespace {

// How each C value type crosses into the property set and back.
template <typename Value> struct SPluxSuiteValue;
template <> struct SPluxSuiteValue<void*> {
    static constexpr std::int32_t type = kPluxValuePointer;
    static CVxVariant in(void* value) { return CVxVariant(value); }
    static void* out(const SPluxPropertySlot& slot) { return slot.pointer; }
};
// This specialisation has no out(), because both getters branch on const char* at compile time and
// pass texts through propertySuiteKeepTexts instead.
template <> struct SPluxSuiteValue<const char*> {
    static constexpr std::int32_t type = kPluxValueString;
    static CVxVariant in(const char* value) { return CVxVariant(CVxByteArray(value)); }
};
template <> struct SPluxSuiteValue<double> {
    static constexpr std::int32_t type = kPluxValueDouble;
    static CVxVariant in(double value) { return CVxVariant(value); }
    static double out(const SPluxPropertySlot& slot) { return slot.real; }
};
template <> struct SPluxSuiteValue<std::int32_t> {
    static constexpr std::int32_t type = kPluxValueInt;
    static CVxVariant in(std::int32_t value) { return CVxVariant(int(value)); }
    static std::int32_t out(const SPluxPropertySlot& slot) { return slot.integer; }
};

// The texts last handed out on this thread: a string getter's pointers stay valid until the next
// string getter call on the same thread, whatever other threads do.
void propertySuiteKeepTexts(const std::vector<SPluxPropertySlot>& entries, const char** out)
{
    thread_local std::vector<CVxByteArray> texts;
    // This is the moment when pointers from the previous string read on this thread lose their
    // validity. Single and array reads share the list, so either kind ends the texts of the other.
    texts.clear();
    for (const SPluxPropertySlot& slot : entries)
        texts.push_back(slot.text);
    // Pointers are taken in a second pass, after the list has its final size. Growing the vector
    // can relocate its elements, and a pointer taken while it still grows could be left dangling.
    for (std::size_t index = 0; index < texts.size(); ++index)
        out[index] = texts[index].constData();
}

// A null text is no value to copy.
template <typename Value> bool propertySuiteIsMissing(Value value)
{
    // Only texts are tested. A null void* is an ordinary value for a pointer property and has to
    // get through, and a double or int of zero must not be taken for a missing value.
    if constexpr (std::is_same_v<Value, const char*>)
        return !value;
    else
        return false;
}

// Value is deduced from the wrapper's argument and fixes the tag sent to setValue: a double
// argument, for instance, is sent as kPluxValueDouble. Checks on id, index and the property's own
// type are left to setValue, whose result is returned unchanged.
template <typename Value>
std::int32_t propertySuiteSet(PluxPropertySetHandle handle, std::int32_t id, std::int32_t index, Value value)
{
    if (!handle || propertySuiteIsMissing(value))
        return kPluxResultBadArgument;
    return CPluxPropertySet::fromHandle(handle)->setValue(id, index, SPluxSuiteValue<Value>::type, SPluxSuiteValue<Value>::in(value));
}

// The whole list is converted before the set is touched. With three texts of which the last is
// null, the call returns kPluxResultBadArgument and setValues never runs, so no partial list is
// stored.
template <typename Value>
std::int32_t propertySuiteSetArray(PluxPropertySetHandle handle, std::int32_t id, std::int32_t count, const Value* values)
{
    if (!handle || !values)
        return kPluxResultBadArgument;
    // The upper bound is tested before the loop, so an excessive count neither reads the caller's
    // array nor builds a long list. A count of zero skips the loop and reaches setValues with an
    // empty list.
    if (count > CPluxPropertySet::kMaxListLength)
        return kPluxResultOutOfRange;
    std::vector<CVxVariant> list;
    for (std::int32_t index = 0; index < count; ++index) {
        if (propertySuiteIsMissing(values[index]))
            return kPluxResultBadArgument;
        list.push_back(SPluxSuiteValue<Value>::in(values[index]));
    }
    return CPluxPropertySet::fromHandle(handle)->setValues(id, count, SPluxSuiteValue<Value>::type, list);
}

// Reads follow the set's links to the set that answers the id.
template <typename Value> std::int32_t propertySuiteGet(PluxPropertySetHandle handle, std::int32_t id, std::int32_t index, Value* out)
{
    if (!handle || !out)
        return kPluxResultBadArgument;
    const CPluxPropertySet* set = CPluxPropertySet::fromHandle(handle)->answeringSet(id);
    // Texts are fetched as a slot first, since the caller needs a pointer into storage that stays
    // after this function returns. Numbers and pointers are written straight into out by
    // getNumber.
    if constexpr (std::is_same_v<Value, const char*>) {
        SPluxPropertySlot slot;
        const std::int32_t result = set->getSlot(id, index, SPluxSuiteValue<Value>::type, &slot);
        // The kept texts are replaced only on success, so a failed string read leaves the caller's
        // earlier pointers usable and out unwritten.
        if (result == kPluxResultOk)
            propertySuiteKeepTexts({ slot }, out);
        return result;
    } else {
        return set->getNumber(id, index, SPluxSuiteValue<Value>::type, out);
    }
}

// The results are gathered in entries before anything is copied, so out stays untouched when
// getSlots fails. The number of elements written is entries.size(), not count, and out needs room
// for that many.
template <typename Value>
std::int32_t propertySuiteGetArray(PluxPropertySetHandle handle, std::int32_t id, std::int32_t count, Value* out)
{
    if (!handle || !out)
        return kPluxResultBadArgument;
    std::vector<SPluxPropertySlot> entries;
    const std::int32_t result = CPluxPropertySet::fromHandle(handle)->answeringSet(id)->getSlots(
        id, count, SPluxSuiteValue<Value>::type, &entries);
    if (result != kPluxResultOk)
        return result;
    if constexpr (std::is_same_v<Value, const char*>) {
        propertySuiteKeepTexts(entries, out);
    } else {
        for (std::size_t index = 0; index < entries.size(); ++index)
            out[index] = SPluxSuiteValue<Value>::out(entries[index]);
    }
    return kPluxResultOk;
}

} // namespace

extern "C" {

int32_t pluxSetPointerProperty(PluxPropertySetHandle set, int32_t id, int32_t index, void* value)
{
    // The void* argument selects the pointer specialisation, so a null value is stored rather than
    // refused.
    return propertySuiteSet(set, id, index, value);
}

int32_t pluxSetStringProperty(PluxPropertySetHandle set, int32_t id, int32_t index, const char* value)
{
    return propertySuiteSet(set, id, index, value);
}

int32_t pluxSetDoubleProperty(PluxPropertySetHandle set, int32_t id, int32_t index, double value)
{
    return propertySuiteSet(set, id, index, value);
}

int32_t pluxSetIntProperty(PluxPropertySetHandle set, int32_t id, int32_t index, int32_t value)
{
    return propertySuiteSet(set, id, index, value);
}

int32_t pluxSetPointerPropertyArray(PluxPropertySetHandle set, int32_t id, int32_t count, void* const* values)
{
    return propertySuiteSetArray(set, id, count, values);
}

int32_t pluxSetStringPropertyArray(PluxPropertySetHandle set, int32_t id, int32_t count, const char* const* values)
{
    // Here Value is const char*, so each element is checked for null before the list is handed on.
    return propertySuiteSetArray(set, id, count, values);
}

int32_t pluxSetDoublePropertyArray(PluxPropertySetHandle set, int32_t id, int32_t count, const double* values)
{
    return propertySuiteSetArray(set, id, count, values);
}

int32_t pluxSetIntPropertyArray(PluxPropertySetHandle set, int32_t id, int32_t count, const int32_t* values)
{
    return propertySuiteSetArray(set, id, count, values);
}

int32_t pluxGetPointerProperty(PluxPropertySetHandle set, int32_t id, int32_t index, void** value)
{
    return propertySuiteGet(set, id, index, value);
}

int32_t pluxGetStringProperty(PluxPropertySetHandle set, int32_t id, int32_t index, const char** value)
{
    return propertySuiteGet(set, id, index, value);
}

int32_t pluxGetDoubleProperty(PluxPropertySetHandle set, int32_t id, int32_t index, double* value)
{
    return propertySuiteGet(set, id, index, value);
}

int32_t pluxGetIntProperty(PluxPropertySetHandle set, int32_t id, int32_t index, int32_t* value)
{
    return propertySuiteGet(set, id, index, value);
}

int32_t pluxGetPointerPropertyArray(PluxPropertySetHandle set, int32_t id, int32_t count, void** values)
{
    return propertySuiteGetArray(set, id, count, values);
}

int32_t pluxGetStringPropertyArray(PluxPropertySetHandle set, int32_t id, int32_t count, const char** values)
{
    return propertySuiteGetArray(set, id, count, values);
}

int32_t pluxGetDoublePropertyArray(PluxPropertySetHandle set, int32_t id, int32_t count, double* values)
{
    return propertySuiteGetArray(set, id, count, values);
}

int32_t pluxGetIntPropertyArray(PluxPropertySetHandle set, int32_t id, int32_t count, int32_t* values)
{
    return propertySuiteGetArray(set, id, count, values);
}

int32_t pluxResetProperty(PluxPropertySetHandle set, int32_t id)
{
    if (!set)
        return kPluxResultBadArgument;
    // Unlike the reads, a reset does not go through answeringSet: it concerns only the set that
    // the handle names.
    return CPluxPropertySet::fromHandle(set)->resetValue(id);
}

int32_t pluxGetPropertyCount(PluxPropertySetHandle set, int32_t id, int32_t* count)
{
    if (!set || !count || id < 0)
        return kPluxResultBadArgument;
    // The count comes from the same answering set as the getters use, so it fits the values that
    // an array read of this id returns.
    return CPluxPropertySet::fromHandle(set)->answeringSet(id)->valueCount(id, count);
}

} // extern "C"

const PluxPropertySuite& VxPluxPropertySuite()
{
    // The members are filled by position, and several neighbours differ only in their value type,
    // so a change in PluxPropertySuite has to be repeated here in the same order.
    static const PluxPropertySuite suite = {
        pluxSetPointerProperty,
        pluxSetStringProperty,
        pluxSetDoubleProperty,
        pluxSetIntProperty,
        pluxSetPointerPropertyArray,
        pluxSetStringPropertyArray,
        pluxSetDoublePropertyArray,
        pluxSetIntPropertyArray,
        pluxGetPointerProperty,
        pluxGetStringProperty,
        pluxGetDoubleProperty,
        pluxGetIntProperty,
        pluxGetPointerPropertyArray,
        pluxGetStringPropertyArray,
        pluxGetDoublePropertyArray,
        pluxGetIntPropertyArray,
        pluxResetProperty,
        pluxGetPropertyCount,
    };
    return suite;
}
