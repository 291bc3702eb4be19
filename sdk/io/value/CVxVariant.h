#pragma once

#include "CVxByteArray.h"
#include "CVxString.h"
#include "CVxVector4D.h"
#include "SVxColor.h"
#include "SVxRect.h"

class CVxMatrix4x4;

// The variant's name for its four-float vector.
using SVxVector4 = CVxVector4D;

// The SDK's tagged value: a type code and an 8-byte payload. Numbers and the untyped pointer live
// in the payload; strings, byte arrays, matrices, rectangles, vectors and colours live in a heap
// object that the variant owns alone, so copies never share it (a string's or byte array's block
// is shared as usual). The pointer of a Pointer variant is neither owned nor freed.
//
// Readers ask for the type they need and get it converted by fixed rules; an unsupported
// conversion gives the zero value of the target (and false in *ok where there is one). Not
// synchronised: one thread at a time; copies in other threads are independent.
class CVxVariant {
public:
    enum Type : int {
        Invalid = -1,
        Bool = 0,
        Int = 1,
        UInt = 2,
        LongLong = 3,
        ULongLong = 4,
        Float = 5,
        Double = 6,
        Pointer = 7,
        String = 8,
        ByteArray = 9,
        Matrix4x4 = 10,
        Rect = 11,
        Vector4 = 12,
        Color = 13,
    };

    CVxVariant() noexcept
        : m_type(Invalid)
    {
        m_payload.pointer = nullptr;
    }
    CVxVariant(bool value) noexcept;
    CVxVariant(int value) noexcept;
    CVxVariant(unsigned int value) noexcept;
    CVxVariant(long long value) noexcept;
    CVxVariant(unsigned long long value) noexcept;
    // int64_t and size_t are long types here: they are the 64-bit types too.
    CVxVariant(long value) noexcept
        : CVxVariant(static_cast<long long>(value))
    {
    }
    CVxVariant(unsigned long value) noexcept
        : CVxVariant(static_cast<unsigned long long>(value))
    {
    }
    CVxVariant(float value) noexcept;
    CVxVariant(double value) noexcept;
    CVxVariant(void* pointer) noexcept;
    // A text literal would otherwise become a Bool through the pointer conversion; say
    // CVxString("...") or CVxByteArray("...").
    CVxVariant(const char*) = delete;
    CVxVariant(const CVxString& string);
    CVxVariant(const CVxByteArray& bytes);
    CVxVariant(const CVxMatrix4x4& matrix);
    CVxVariant(const SVxRect& rect);
    CVxVariant(const SVxVector4& vector);
    CVxVariant(const SVxColor& color);

    CVxVariant(const CVxVariant& other);
    // An owning source is left Invalid; any other keeps its value.
    CVxVariant(CVxVariant&& other) noexcept;
    CVxVariant& operator=(const CVxVariant& other);
    ~CVxVariant() { clear(); }

    void clear() noexcept;
    bool isValid() const noexcept { return m_type != Invalid; }
    Type type() const noexcept { return m_type; }

    // Conversions. Numbers: Float and Double round half up, floor(x + 0.5), and are truncated to
    // the target width without a range check; integers keep their low bits (signed ones
    // sign-extended). Strings and byte arrays parse in base 10 and set *ok themselves.
    bool toBool() const;
    int toInt(bool* ok = nullptr) const;
    unsigned int toUInt(bool* ok = nullptr) const;
    long long toLongLong(bool* ok = nullptr) const;
    unsigned long long toULongLong(bool* ok = nullptr) const;
    float toFloat(bool* ok = nullptr) const;
    double toDouble(bool* ok = nullptr) const;
    // Numbers in base 10, floating values as 'g' with 6 digits, Bool as "true" or "false"; null for
    // the types that have no text.
    CVxString toString() const;
    CVxByteArray toByteArray() const;

    // Access to the owning types; no conversion between them except a Rect read as a vector.
    void* toPointer() const noexcept;
    // Any type but Matrix4x4 gives one shared identity matrix.
    const CVxMatrix4x4& toMatrix4x4() const;
    SVxVector4 toVector4() const noexcept;
    SVxColor toColor() const noexcept;
    // The held colour or double in place; null for any other type. For values read at every
    // frame: no call and no copy.
    const SVxColor* colorIfHeld() const noexcept { return m_type == Color ? m_payload.color : nullptr; }
    const double* doubleIfHeld() const noexcept { return m_type == Double ? &m_payload.float64 : nullptr; }

private:
    union Payload {
        bool boolean;
        int int32;
        unsigned int uint32;
        long long int64;
        unsigned long long uint64;
        float float32;
        double float64;
        void* pointer;
        CVxString* string;
        CVxByteArray* bytes;
        CVxMatrix4x4* matrix;
        SVxRect* rect;
        SVxVector4* vector;
        SVxColor* color;
    };

    // The payload member takes the value; an owning type takes a new heap copy of it.
    template <class Value> CVxVariant(Type type, Value Payload::*member, Value value) noexcept;
    template <class Object> CVxVariant(Type type, Object* Payload::*member, const Object& value);

    bool ownsPayload() const noexcept { return m_type >= String; }
    template <class Action> static void withOwnedObject(Type type, Payload& payload, Action action);
    void copyFrom(const CVxVariant& other);

    // Bool to Double: the types whose payload is a number.
    bool holdsNumber() const noexcept { return m_type >= Bool && m_type <= Double; }
    // use(number) with the held number in its own type; `otherwise` when there is none.
    template <class Result, class Use> Result withNumber(Result otherwise, Use use) const;
    // The numeric conversions: each parser is the string's or byte array's member of the target.
    template <class Target, class StringParser, class BytesParser>
    Target toNumber(bool* ok, StringParser parseString, BytesParser parseBytes) const;

    Type m_type;
    Payload m_payload;
};

static_assert(sizeof(CVxVariant) == 16, "a variant is a 32-bit type code and an 8-byte payload");
