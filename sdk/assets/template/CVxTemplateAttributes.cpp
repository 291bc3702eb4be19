#include "CVxTemplateAttributes_p.h"

#include "CVxStringList.h"
#include "VxDescriptionValues.h"

namespace {

float realOf(const CVxStringRef& value)
{
    bool ok = false;
    const float number = value.toFloat(&ok);
    return ok ? number : 0.0f;
}

} // namespace

int CVxTemplateAttributes::integer(CVxLatin1String name) const
{
    return m_attributes.value(name).toInt();
}

std::int64_t CVxTemplateAttributes::time(CVxLatin1String name) const
{
    return m_attributes.value(name).toLongLong();
}

float CVxTemplateAttributes::real(CVxLatin1String name) const
{
    return realOf(m_attributes.value(name));
}

bool CVxTemplateAttributes::boolean(CVxLatin1String name) const
{
    return ParseBooleanString(m_attributes.value(name));
}

// The optional forms look the name up once: an element's attributes are scanned for every name
// its reader asks for.

void CVxTemplateAttributes::readText(CVxLatin1String name, CVxString& field) const
{
    const CVxStringRef value = m_attributes.value(name);
    if (!value.isNull())
        field = value.toString();
}

void CVxTemplateAttributes::readInteger(CVxLatin1String name, int& field) const
{
    const CVxStringRef value = m_attributes.value(name);
    if (!value.isNull())
        field = value.toInt();
}

void CVxTemplateAttributes::readTime(CVxLatin1String name, std::int64_t& field) const
{
    const CVxStringRef value = m_attributes.value(name);
    if (!value.isNull())
        field = value.toLongLong();
}

void CVxTemplateAttributes::readReal(CVxLatin1String name, float& field) const
{
    const CVxStringRef value = m_attributes.value(name);
    if (!value.isNull())
        field = realOf(value);
}

void CVxTemplateAttributes::readBoolean(CVxLatin1String name, bool& field) const
{
    const CVxStringRef value = m_attributes.value(name);
    if (!value.isNull())
        field = ParseBooleanString(value);
}

void CVxTemplateAttributes::readFour(CVxLatin1String name, float (&field)[4]) const
{
    const CVxStringRef value = m_attributes.value(name);
    if (value.isNull())
        return;
    const CVxStringList parts = value.toString().split(CVxChar(','));
    if (parts.size() != 4)
        return;
    for (std::size_t i = 0; i < 4; ++i) {
        bool ok = false;
        const float value = parts[i].toFloat(&ok);
        field[i] = ok ? value : 0.0f;
    }
}

void CVxTemplateAttributes::readList(CVxLatin1String name, std::vector<CVxString>& field) const
{
    const CVxStringRef value = m_attributes.value(name);
    if (value.isNull())
        return;
    const CVxStringList parts = value.toString().split(CVxChar(','));
    field.assign(parts.begin(), parts.end());
}
