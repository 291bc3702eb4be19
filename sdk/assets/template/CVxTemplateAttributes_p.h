#pragma once

#include "CVxLatin1String.h"
#include "CVxString.h"
#include "CVxXmlStreamAttributes.h"

#include <cstdint>
#include <vector>

// The attributes of one template element, read in the template file's forms: decimal integers and
// microsecond times, floats in the C locale whatever the process's locale, lenient booleans. An
// absent or unparsable number reads as 0. The optional forms leave the field as it is when the
// attribute is absent.
class CVxTemplateAttributes {
public:
    explicit CVxTemplateAttributes(const CVxXmlStreamAttributes& attributes)
        : m_attributes(attributes)
    {
    }

    bool has(CVxLatin1String name) const { return m_attributes.hasAttribute(name); }
    CVxString text(CVxLatin1String name) const { return m_attributes.value(name).toString(); }
    int integer(CVxLatin1String name) const;
    std::int64_t time(CVxLatin1String name) const;
    float real(CVxLatin1String name) const;
    bool boolean(CVxLatin1String name) const;

    void readText(CVxLatin1String name, CVxString& field) const;
    void readInteger(CVxLatin1String name, int& field) const;
    void readTime(CVxLatin1String name, std::int64_t& field) const;
    void readReal(CVxLatin1String name, float& field) const;
    void readBoolean(CVxLatin1String name, bool& field) const;
    // Four parts split at ",", empty parts kept; any other count leaves the field.
    void readFour(CVxLatin1String name, float (&field)[4]) const;
    // Split at ",", empty parts kept.
    void readList(CVxLatin1String name, std::vector<CVxString>& field) const;

private:
    const CVxXmlStreamAttributes& m_attributes;
};
