#include "CVxTemplateAttributes_p.h"

#include "CVxStringList.h"
#include "VxDescriptionValues.h"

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
    bool ok = false;
    const float value = m_attributes.value(name).toFloat(&ok);
    return ok ? value : 0.0f;
}

bool CVxTemplateAttributes::boolean(CVxLatin1String name) const
{
    return ParseBooleanString(m_attributes.value(name));
}

void CVxTemplateAttributes::readText(CVxLatin1String name, CVxString& field) const
{
    if (has(name))
        field = text(name);
}

void CVxTemplateAttributes::readInteger(CVxLatin1String name, int& field) const
{
    if (has(name))
        field = integer(name);
}

void CVxTemplateAttributes::readTime(CVxLatin1String name, std::int64_t& field) const
{
    if (has(name))
        field = time(name);
}

void CVxTemplateAttributes::readReal(CVxLatin1String name, float& field) const
{
    if (has(name))
        field = real(name);
}

void CVxTemplateAttributes::readBoolean(CVxLatin1String name, bool& field) const
{
    if (has(name))
        field = boolean(name);
}

void CVxTemplateAttributes::readFour(CVxLatin1String name, float (&field)[4]) const
{
    if (!has(name))
        return;
    const CVxStringList parts = text(name).split(CVxChar(','));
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
    if (!has(name))
        return;
    const CVxStringList parts = text(name).split(CVxChar(','));
    field.assign(parts.begin(), parts.end());
}
