/*
 * Looks up attributes by name and converts their text to numbers and booleans. A lookup first
 * tests a 64-bit mask built in the constructor, then searches circularly from just after the last
 * hit. The conversions build on that lookup, so a missing attribute reads like a malformed one, as
 * 0.
 */
#include "VxParticleXml_p.h"

#include "VxDescriptionValues.h"

#include <cmath>

namespace {

// One of 64 bits for a name of that length and those first and last letters.
std::uint64_t xmlNameBit(int length, unsigned first, unsigned last)
{
    // "type" and "time" share bit 29, having equal length and end letters, so a set bit only
    // allows the search and the names are still compared.
    return std::uint64_t(1) << ((unsigned(length) * 7 + first * 3 + last) & 63);
}

} // namespace

CParticleXmlAttributes::CParticleXmlAttributes(const CVxXmlStreamAttributes& attributes)
    : m_attributes(attributes)
{
    for (int i = 0; i < m_attributes.size(); ++i) {
        const CVxStringRef name = m_attributes.at(i).qualifiedName();
        if (!name.isEmpty())
            m_nameMask |= xmlNameBit(name.size(), name.unicode()[0].unicode(), name.unicode()[name.size() - 1].unicode());
    }
}

CVxStringRef CParticleXmlAttributes::value(const char* name) const
{
    const CVxLatin1String wanted(name);
    // The empty name is refused first, since the bit needs a first and a last letter.
    if (wanted.size() == 0
        || !(m_nameMask
            & xmlNameBit(wanted.size(), static_cast<unsigned char>(name[0]),
                static_cast<unsigned char>(name[wanted.size() - 1]))))
        return CVxStringRef();
    const int count = m_attributes.size();
    for (int step = 0; step < count; ++step) {
        // m_next equals the count after a hit on the last attribute; the remainder wraps it to the
        // first.
        const int index = (m_next + step) % count;
        const CVxStringRef attributeName = m_attributes.at(index).qualifiedName();
        if (attributeName.size() == wanted.size() && wanted == attributeName) {
            m_next = index + 1;
            return m_attributes.at(index).value();
        }
    }
    return CVxStringRef();
}

float ParticleXmlNumber(const CVxStringRef& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Finiteness is tested after narrowing: 1e300 is a valid double but infinite as a float, and
    // gives 0.
    return ok && std::isfinite(float(value)) ? float(value) : 0.0f;
}

std::int32_t ParticleXmlInteger(const CVxStringRef& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

float ParticleXmlFloat(const CParticleXmlAttributes& attributes, const char* name)
{
    return ParticleXmlNumber(attributes.value(name));
}

float ParticleXmlAmount(const CParticleXmlAttributes& attributes, const char* name)
{
    const float value = ParticleXmlFloat(attributes, name);
    return value < 0 ? 0.0f : value;
}

bool ParticleXmlBoolean(const CParticleXmlAttributes& attributes, const char* name)
{
    return ParseBooleanString(attributes.value(name));
}

CVxStringRef ParticleXmlGiven(const CParticleXmlAttributes& attributes, const char* name)
{
    const CVxStringRef value = attributes.value(name);
    return value.isEmpty() ? CVxStringRef() : value;
}
