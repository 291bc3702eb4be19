#pragma once

#include "CVxByteArray.h"
#include "CVxJsonObject.h"
#include "CVxJsonParseError.h"

struct SVxJsonData;

// The root of a JSON document: a handle on one packed block, shared by copies and by the objects
// and values taken from it. A document whose root is an array can be parsed and written, but
// offers no accessor for that root. One handle is used by one thread at a time.
class CVxJsonDocument {
public:
    CVxJsonDocument() = default;
    // Shares the object's block when its base is the root and it holds no dead bytes; otherwise a
    // packed copy.
    explicit CVxJsonDocument(const CVxJsonObject& object);
    CVxJsonDocument(const CVxJsonDocument& other);
    CVxJsonDocument& operator=(CVxJsonDocument other) noexcept;
    ~CVxJsonDocument();

    void swap(CVxJsonDocument& other) noexcept { std::swap(d, other.d); }

    bool isNull() const { return !d; }
    bool isObject() const;
    // Empty unless the root is an object.
    CVxJsonObject object() const;

    // Indented UTF-8 text; empty for a null document.
    CVxByteArray toJson() const;
    // Parses UTF-8 text whose root is an array or an object; null on failure, with the offset
    // and code in *error when it is given.
    static CVxJsonDocument fromJson(const CVxByteArray& json, CVxJsonParseError* error = nullptr);

private:
    friend struct SVxJsonInternals;

    explicit CVxJsonDocument(SVxJsonData* adopted)
        : d(adopted)
    {
    }

    SVxJsonData* d = nullptr;
};
