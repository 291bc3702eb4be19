#include "VxParticleXml_p.h"

#include "VxDescriptionValues.h"

#include <cmath>

float ParticleXmlNumber(const CVxStringRef& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(float(value)) ? float(value) : 0.0f;
}

float ParticleXmlFloat(const CVxXmlStreamAttributes& attributes, const char* name)
{
    return ParticleXmlNumber(attributes.value(CVxLatin1String(name)));
}

float ParticleXmlAmount(const CVxXmlStreamAttributes& attributes, const char* name)
{
    const float value = ParticleXmlFloat(attributes, name);
    return value < 0 ? 0.0f : value;
}

std::int32_t ParticleXmlInteger(const CVxXmlStreamAttributes& attributes, const char* name)
{
    bool ok = false;
    const int value = attributes.value(CVxLatin1String(name)).toInt(&ok);
    return ok ? value : 0;
}

bool ParticleXmlBoolean(const CVxXmlStreamAttributes& attributes, const char* name)
{
    return ParseBooleanString(attributes.value(CVxLatin1String(name)));
}

CVxStringRef ParticleXmlGiven(const CVxXmlStreamAttributes& attributes, const char* name)
{
    const CVxStringRef value = attributes.value(CVxLatin1String(name));
    return value.isEmpty() ? CVxStringRef() : value;
}
