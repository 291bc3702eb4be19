/*
 * Implements a tagged value: m_type says which member of the payload union is live. Numbers and
 * raw pointers sit in the union itself, while strings, byte arrays, matrices, rects, vectors and
 * colors are heap copies that the variant owns. Copying and clearing both go through
 * withOwnedObject, the one switch here that knows which types own an object. The getters check the
 * type first and fall back to a default on a mismatch.
 */
#include "CVxVariant.h"

#include "CVxMatrix4x4.h"

#include <type_traits>

// Value is deduced from both the member and the argument, so the two types must match exactly or
// the call does not compile.
template <class Value>
CVxVariant::CVxVariant(Type type, Value Payload::*member, Value value) noexcept
    : m_type(type)
{
    m_payload.*member = value;
}

// Chosen when the member is a pointer to the argument's type. A void* argument cannot land here,
// since a reference to void does not exist, so raw pointers are stored and never copied or owned.
template <class Object>
CVxVariant::CVxVariant(Type type, Object* Payload::*member, const Object& value)
    : m_type(type)
{
    m_payload.*member = new Object(value);
}

CVxVariant::CVxVariant(bool value) noexcept
    : CVxVariant(Bool, &Payload::boolean, value)
{
}

CVxVariant::CVxVariant(int value) noexcept
    : CVxVariant(Int, &Payload::int32, value)
{
}

CVxVariant::CVxVariant(unsigned int value) noexcept
    : CVxVariant(UInt, &Payload::uint32, value)
{
}

CVxVariant::CVxVariant(long long value) noexcept
    : CVxVariant(LongLong, &Payload::int64, value)
{
}

CVxVariant::CVxVariant(unsigned long long value) noexcept
    : CVxVariant(ULongLong, &Payload::uint64, value)
{
}

CVxVariant::CVxVariant(float value) noexcept
    : CVxVariant(Float, &Payload::float32, value)
{
}

CVxVariant::CVxVariant(double value) noexcept
    : CVxVariant(Double, &Payload::float64, value)
{
}

CVxVariant::CVxVariant(void* pointer) noexcept
    : CVxVariant(Pointer, &Payload::pointer, pointer)
{
}

CVxVariant::CVxVariant(const CVxString& string)
    : CVxVariant(String, &Payload::string, string)
{
}

CVxVariant::CVxVariant(const CVxByteArray& bytes)
    : CVxVariant(ByteArray, &Payload::bytes, bytes)
{
}

CVxVariant::CVxVariant(const CVxMatrix4x4& matrix)
    : CVxVariant(Matrix4x4, &Payload::matrix, matrix)
{
}

CVxVariant::CVxVariant(const SVxRect& rect)
    : CVxVariant(Rect, &Payload::rect, rect)
{
}

CVxVariant::CVxVariant(const SVxVector4& vector)
    : CVxVariant(Vector4, &Payload::vector, vector)
{
}

CVxVariant::CVxVariant(const SVxColor& color)
    : CVxVariant(Color, &Payload::color, color)
{
}

// Delegating first makes this a complete, empty object, so its destructor runs if copyFrom throws.
CVxVariant::CVxVariant(const CVxVariant& other)
    : CVxVariant()
{
    copyFrom(other);
}

// Copying the union hands over the pointer. An owning source must then be reset, or both variants
// would delete the same object.
CVxVariant::CVxVariant(CVxVariant&& other) noexcept
    : m_type(other.m_type)
    , m_payload(other.m_payload)
{
    if (!ownsPayload())
        return;
    other.m_type = Invalid;
    other.m_payload.pointer = nullptr;
}

CVxVariant& CVxVariant::operator=(const CVxVariant& other)
{
    // Without this test, clear would delete the very object that copyFrom is about to read.
    if (this == &other)
        return *this;
    clear();
    copyFrom(other);
    return *this;
}

// The type code says which member of the payload union is live, so an owned object is reached
// through it rather than through a smart pointer. `action` gets a reference to the pointer.
template <class Action> void CVxVariant::withOwnedObject(Type type, Payload& payload, Action action)
{
    switch (type) {
    case String:
        return action(payload.string);
    case ByteArray:
        return action(payload.bytes);
    case Matrix4x4:
        return action(payload.matrix);
    case Rect:
        return action(payload.rect);
    case Vector4:
        return action(payload.vector);
    case Color:
        return action(payload.color);
    default:
        return;
    }
}

void CVxVariant::clear() noexcept
{
    withOwnedObject(m_type, m_payload, [](auto* object) { delete object; });
    m_type = Invalid;
    m_payload.pointer = nullptr;
}

// Takes the type only once the heap copy exists, so a failed allocation leaves this Invalid.
void CVxVariant::copyFrom(const CVxVariant& other)
{
    Payload payload = other.m_payload;
    // The reference to the pointer matters: it replaces the source's address in the local payload
    // with that of the new copy.
    withOwnedObject(other.m_type, payload, [](auto*& object) {
        using Object = std::remove_reference_t<decltype(*object)>;
        object = new Object(*object);
    });
    m_payload = payload;
    m_type = other.m_type;
}

void* CVxVariant::toPointer() const noexcept
{
    return m_type == Pointer ? m_payload.pointer : nullptr;
}

// The reference points into this variant when it holds a matrix, so it dies with the next
// assignment or clear.
const CVxMatrix4x4& CVxVariant::toMatrix4x4() const
{
    if (m_type == Matrix4x4)
        return *m_payload.matrix;
    // Built once on first use (the initialisation of a local static is thread-safe), never written.
    static const CVxMatrix4x4 identity;
    return identity;
}

SVxVector4 CVxVariant::toVector4() const noexcept
{
    if (m_type == Vector4)
        return *m_payload.vector;
    if (m_type != Rect)
        return SVxVector4();
    const SVxRect& rect = *m_payload.rect;
    // A rect passes on its edges, not its width and height: left 10, top 20, right 110, bottom 70
    // gives 10, 20, 110, 70.
    return SVxVector4 { float(rect.left), float(rect.top), float(rect.right), float(rect.bottom) };
}

SVxColor CVxVariant::toColor() const noexcept
{
    return m_type == Color ? *m_payload.color : SVxColor();
}
