/*
 * Turns a CVxJsonValue into what a base stores: a 32-bit word and, where needed, data behind it.
 * The constructor settles type, inline flag and data size, so that the caller can reserve
 * dataSize() bytes, then ask word() for the word at the chosen offset and have writeData() fill
 * the space.
 */
#include "CVxJsonStoredValue_p.h"

#include "SVxJsonData.h"
#include "VxJsonLayout_p.h"
#include "VxJsonText_p.h"

#include <cmath>

using namespace VxJson;

namespace {

// The empty bases of a value that holds an array or object without a block.
constexpr char kEmptyArray[kBaseSize] = { 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
constexpr char kEmptyObject[kBaseSize] = { 12, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0 };

// Integral with 1 <= |n| < 2^26: the number fits the signed 27-bit payload.
bool isInlinable(double n)
{
    const double magnitude = std::fabs(n);
    return magnitude >= 1 && magnitude < 67108864.0 && n == std::trunc(n);
}

} // namespace

// Keeps a reference to `value` and may point into its block, so the value must outlive this
// object.
CVxJsonStoredValue::CVxJsonStoredValue(const CVxJsonValue& value)
    : m_value(value)
    , m_type(value.type() == CVxJsonValue::Undefined ? TypeNull : std::uint32_t(value.type()))
{
    switch (m_type) {
    case TypeDouble:
        m_inline = isInlinable(value.m_payload.dbl);
        m_inlineInt = m_inline ? std::int32_t(value.m_payload.dbl) : 0;
        m_dataSize = m_inline ? 0 : 8;
        break;
    case TypeString:
        // For strings the inline flag means Latin-1 storage, not that the text sits in the word.
        m_inline = storesAsLatin1(value.text());
        m_dataSize = stringStorage(value.text().size(), m_inline);
        break;
    case TypeArray:
    case TypeObject:
        m_base = value.m_payload.base;
        if (!value.m_d) {
            // The count belongs to the whole block, so a nested base is repacked even when the
            // dead bytes lie elsewhere in it.
            m_base = m_type == TypeObject ? kEmptyObject : kEmptyArray;
        } else if (value.m_d->compactionCount) {
            m_compacted = SVxJsonData::compacted(m_base);
            m_base = m_compacted->root();
        }
        m_dataSize = baseSize(m_base);
        break;
    default:
        break;
    }
}

CVxJsonStoredValue::~CVxJsonStoredValue()
{
    SVxJsonData::release(m_compacted);
}

// The payload is the bool, the inline integer or an offset to the data; a null has no data and
// gets 0.
std::uint32_t CVxJsonStoredValue::word(std::uint32_t dataOffset, bool latin1Key) const
{
    if (m_type == TypeBool)
        return makeWord(m_type, false, latin1Key, m_value.m_payload.b ? 1u : 0u);
    if (m_type == TypeDouble && m_inline)
        return makeWord(m_type, true, latin1Key, std::uint32_t(m_inlineInt));
    return makeWord(m_type, m_inline, latin1Key, m_dataSize ? dataOffset : 0u);
}

void CVxJsonStoredValue::writeData(char* at) const
{
    switch (m_type) {
    case TypeDouble:
        if (!m_inline)
            storeDouble(at, m_value.m_payload.dbl);
        break;
    case TypeString:
        writeStoredString(at, m_value.text(), m_inline);
        break;
    case TypeArray:
    case TypeObject:
        // Offsets inside a base are relative to that base, so its bytes can be copied to another
        // place unchanged.
        std::memcpy(at, m_base, m_dataSize);
        break;
    default:
        break;
    }
}
