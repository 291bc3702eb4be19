#pragma once

#include "CVxStringRef.h"
#include "CVxXmlStreamAttributes.h"
#include "CVxXmlStreamReader.h"
#include "VxXmlChildren.h"

#include <cstdint>

// Reading the attributes and children of particle description elements. Numbers read the same in
// every locale; one that does not parse, or is not finite, is 0.

// An element's attributes by name. Elements are read by asking for every name they may have, most
// of which they lack, so a mask of the names' lengths and end letters turns most absent names away
// at once; a search starts after the attribute found last, since descriptions mostly give an
// element's attributes in the order they are read. Names are unique within an element.
class CParticleXmlAttributes {
public:
    explicit CParticleXmlAttributes(const CVxXmlStreamAttributes& attributes);

    // Null when absent.
    CVxStringRef value(const char* name) const;

private:
    CVxXmlStreamAttributes m_attributes;
    std::uint64_t m_nameMask = 0;
    mutable int m_next = 0;
};

float ParticleXmlNumber(const CVxStringRef& text);
// A decimal 32-bit integer; out of range is 0.
std::int32_t ParticleXmlInteger(const CVxStringRef& text);
float ParticleXmlFloat(const CParticleXmlAttributes& attributes, const char* name);
// Never negative: a negative value is 0.
float ParticleXmlAmount(const CParticleXmlAttributes& attributes, const char* name);
bool ParticleXmlBoolean(const CParticleXmlAttributes& attributes, const char* name);
// The value when present and not empty, else a null reference.
CVxStringRef ParticleXmlGiven(const CParticleXmlAttributes& attributes, const char* name);

