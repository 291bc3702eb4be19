#include "VxParticleXml_p.h"

#include "VxDescriptionValues.h"

#include <cmath>

CVxStringRef CParticleXmlAttributes::value(const char* name) const
{
    const CVxLatin1String wanted(name);
    const int count = m_attributes.size();
    for (int step = 0; step < count; ++step) {
        const int index = (m_next + step) % count;
        const CVxXmlStreamAttribute& attribute = m_attributes.at(index);
        if (wanted == attribute.qualifiedName()) {
            m_next = index + 1;
            return attribute.value();
        }
    }
    return CVxStringRef();
}

float ParticleXmlNumber(const CVxStringRef& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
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
