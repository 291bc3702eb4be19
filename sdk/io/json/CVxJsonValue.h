#pragma once

#include "CVxString.h"

#include <cstdint>

class CVxJsonArray;
class CVxJsonObject;
struct SVxJsonData;

// One JSON value: null, bool, a number (always held as double), a string, an array, an object or
// undefined (what a failed lookup gives; never stored). A copy shares the string's data or the
// block of an array or object and counts one more holder. A value read out of a block owns a
// converted copy of a string and keeps the block alive for an array or object. Values are used by
// one thread at a time; copies may live in other threads.
class CVxJsonValue {
public:
    enum Type { Null = 0x0, Bool = 0x1, Double = 0x2, String = 0x3, Array = 0x4, Object = 0x5, Undefined = 0x80 };

    CVxJsonValue(Type type = Null);
    CVxJsonValue(bool b);
    CVxJsonValue(double n);
    CVxJsonValue(int n);
    CVxJsonValue(std::int64_t n);
    CVxJsonValue(const CVxString& s);
    // UTF-8 text; without this a literal would silently convert to bool.
    CVxJsonValue(const char* utf8);
    CVxJsonValue(const CVxJsonArray& a);
    CVxJsonValue(const CVxJsonObject& o);
    CVxJsonValue(const CVxJsonValue& other);
    CVxJsonValue(CVxJsonValue&& other) noexcept;
    CVxJsonValue& operator=(CVxJsonValue other) noexcept;
    ~CVxJsonValue();

    void swap(CVxJsonValue& other) noexcept;

    Type type() const { return m_type; }
    bool isUndefined() const { return m_type == Undefined; }

    // Conversions give the default (or a null string, an empty array or object) on a type mismatch.
    bool toBool(bool defaultValue = false) const;
    double toDouble(double defaultValue = 0) const;
    // The number when it is integral and within the int range.
    int toInt(int defaultValue = 0) const;
    CVxString toString() const;
    CVxJsonArray toArray() const;
    CVxJsonObject toObject() const;

private:
    friend class CVxJsonArray;
    friend class CVxJsonObject;
    friend class CVxJsonStoredValue;

    // The value of `word` in a base of `d`'s block.
    CVxJsonValue(SVxJsonData* d, char* base, std::uint32_t word);
    CVxJsonValue(SVxJsonData* d, char* base, Type type);

    CVxString& text() { return *reinterpret_cast<CVxString*>(m_payload.text); }
    const CVxString& text() const { return *reinterpret_cast<const CVxString*>(m_payload.text); }

    union Payload {
        bool b;
        double dbl;
        char* base;
        alignas(CVxString) unsigned char text[sizeof(CVxString)];
    };
    static_assert(sizeof(Payload) == 8, "the payload is one word");

    Payload m_payload;
    SVxJsonData* m_d = nullptr;
    Type m_type;
};
