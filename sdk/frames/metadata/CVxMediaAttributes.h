#pragma once

#include "CVxLightUnknown.h"
#include "CVxVariant.h"
#include "VxUnknown.h"

#include <cstring>
#include <functional>
#include <map>
#include <string>

// The named properties and attached objects that travel with a video frame or an audio buffer.
// Names are compared byte by byte, so a name that is a prefix of another is an entry of its own;
// each attached object is held with one reference. A copy is independent of its source, its
// attached objects gaining a reference each. Not synchronised: the owning frame or buffer guards it
// with its own lock.
class CVxMediaAttributes {
public:
    // A null name stores nothing; otherwise the entry (made when missing) takes a copy of the value.
    void setProperty(const char* name, const CVxVariant& value);
    // A copy of the value; an invalid variant for a null or unknown name.
    CVxVariant property(const char* name) const;

    // A non-null object replaces the entry's object or makes the entry; null removes the entry.
    void setAttachedObject(const IID& iid, IUnknown* object);
    // The object with a reference added: VxResultNullPointer for a null out, VxResultNotFound and a
    // null *out when nothing is attached under the identifier.
    VxResult getAttachedObject(const IID& iid, IUnknown** out) const;

private:
    struct SIidLess {
        bool operator()(const IID& a, const IID& b) const { return std::memcmp(&a, &b, sizeof a) < 0; }
    };

    std::map<std::string, CVxVariant, std::less<>> m_properties;
    std::map<IID, CVxComPtr<IUnknown>, SIidLess> m_attached;
};
