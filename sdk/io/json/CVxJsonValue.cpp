/*
 * Implements a tagged union whose payload is a bool, a double, a CVxString built in place, or the
 * base of an array or object. m_type decides which payload member is live, and m_d is set just for
 * arrays and objects with a block. Constructors either fill the payload directly or decode a
 * stored word; copying and destruction handle the string by hand and count holders of the block.
 */
#include "CVxJsonValue.h"

#include "CVxJsonArray.h"
#include "CVxJsonObject.h"
#include "SVxJsonData.h"
#include "VxJsonLayout_p.h"
#include "VxJsonText_p.h"

#include <new>

using namespace VxJson;

CVxJsonValue::CVxJsonValue(Type type)
    : m_payload {}
    , m_type(type)
{
    // The destructor destroys a CVxString for this type, so one has to exist even when no text was
    // given.
    if (type == String)
        new (m_payload.text) CVxString();
}

CVxJsonValue::CVxJsonValue(bool b)
    : m_payload {}
    , m_type(Bool)
{
    m_payload.b = b;
}

CVxJsonValue::CVxJsonValue(double n)
    : m_payload {}
    , m_type(Double)
{
    m_payload.dbl = n;
}

CVxJsonValue::CVxJsonValue(int n)
    : CVxJsonValue(double(n))
{
}

// Integers beyond 2^53 in magnitude may be rounded: 9007199254740993 becomes 9007199254740992.
CVxJsonValue::CVxJsonValue(std::int64_t n)
    : CVxJsonValue(double(n))
{
}

CVxJsonValue::CVxJsonValue(const CVxString& s)
    : m_payload {}
    , m_type(String)
{
    new (m_payload.text) CVxString(s);
}

CVxJsonValue::CVxJsonValue(const char* utf8)
    : CVxJsonValue(CVxString(utf8))
{
}

CVxJsonValue::CVxJsonValue(const CVxJsonArray& a)
    : CVxJsonValue(a.d, a.m_base, Array)
{
}

CVxJsonValue::CVxJsonValue(const CVxJsonObject& o)
    : CVxJsonValue(o.d, o.m_base, Object)
{
}

CVxJsonValue::CVxJsonValue(SVxJsonData* d, char* base, Type type)
    : m_payload {}
    , m_d(d)
    , m_type(type)
{
    // An array or object without a block keeps a null base; toArray() and toObject() turn it into
    // an empty handle.
    m_payload.base = d ? base : nullptr;
    SVxJsonData::acquire(m_d);
}

CVxJsonValue::CVxJsonValue(SVxJsonData* d, char* base, std::uint32_t word)
    : m_payload {}
    , m_type(Type(wordType(word)))
{
    // Has a meaning only when the payload is an offset, that is for strings, arrays, objects and
    // numbers not held inline.
    char* data = base + wordPayload(word);
    switch (wordType(word)) {
    case TypeBool:
        m_payload.b = wordPayload(word) != 0;
        break;
    case TypeDouble:
        m_payload.dbl = wordInline(word) ? double(wordInlineInt(word)) : loadDouble(data);
        break;
    case TypeString:
        // The text is copied out, so m_d stays null and a string value does not keep the block
        // alive.
        new (m_payload.text) CVxString(readStoredString(storedString(data, wordInline(word))));
        break;
    case TypeArray:
    case TypeObject:
        // The base may lie deep inside the block; the reference keeps the whole block alive for
        // it.
        m_d = d;
        m_payload.base = data;
        SVxJsonData::acquire(m_d);
        break;
    default:
        // Null and type bits without a case above both end up as Null.
        m_type = Null;
        break;
    }
}

CVxJsonValue::CVxJsonValue(const CVxJsonValue& other)
    : m_payload(other.m_payload)
    , m_d(other.m_d)
    , m_type(other.m_type)
{
    // The payload copy above duplicated the string's pointer without counting it. Building a new
    // CVxString over those bytes gives this value its own share; otherwise both destructors would
    // release the same one.
    if (m_type == String)
        new (m_payload.text) CVxString(other.text());
    SVxJsonData::acquire(m_d);
}

// Leaves `other` as a Null value, since that is what it gets in the swap.
CVxJsonValue::CVxJsonValue(CVxJsonValue&& other) noexcept
    : CVxJsonValue()
{
    swap(other);
}

CVxJsonValue& CVxJsonValue::operator=(CVxJsonValue other) noexcept
{
    swap(other);
    return *this;
}

CVxJsonValue::~CVxJsonValue()
{
    // Members of a union are not destroyed automatically, so the string's destructor is called
    // here.
    if (m_type == String)
        text().~CVxString();
    SVxJsonData::release(m_d);
}

// A CVxString is one pointer to its block, so its bytes move with the payload.
void CVxJsonValue::swap(CVxJsonValue& other) noexcept
{
    std::swap(m_payload, other.m_payload);
    std::swap(m_d, other.m_d);
    std::swap(m_type, other.m_type);
}

bool CVxJsonValue::toBool(bool defaultValue) const
{
    return m_type == Bool ? m_payload.b : defaultValue;
}

double CVxJsonValue::toDouble(double defaultValue) const
{
    return m_type == Double ? m_payload.dbl : defaultValue;
}

int CVxJsonValue::toInt(int defaultValue) const
{
    if (m_type != Double)
        return defaultValue;
    const double n = m_payload.dbl;
    // The range test comes first: converting an out-of-range double to int is undefined.
    if (!(n >= -2147483648.0 && n <= 2147483647.0))
        return defaultValue;
    // The cast drops the fraction and the comparison finds it: 3.0 gives 3, while 3.5 becomes 3,
    // differs, and gives the default. NaN has already failed the range test.
    const int truncated = int(n);
    return double(truncated) == n ? truncated : defaultValue;
}

CVxString CVxJsonValue::toString() const
{
    return m_type == String ? text() : CVxString();
}

CVxJsonArray CVxJsonValue::toArray() const
{
    if (m_type != Array || !m_d)
        return CVxJsonArray();
    return CVxJsonArray(m_d, m_payload.base);
}

CVxJsonObject CVxJsonValue::toObject() const
{
    if (m_type != Object || !m_d)
        return CVxJsonObject();
    return CVxJsonObject(m_d, m_payload.base);
}
