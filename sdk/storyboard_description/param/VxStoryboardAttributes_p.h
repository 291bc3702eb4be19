#pragma once

#include "CVxStoryboardExpression.h"
#include "CVxXmlStreamAttributes.h"

#include <memory>

// Reading the attributes of description elements.

inline CVxStringRef VxAttribute(const CVxXmlStreamAttributes& attributes, const char* name)
{
    return attributes.value(CVxLatin1String(name));
}

// Absent or empty.
inline bool VxIsMissing(const CVxStringRef& value)
{
    return value.isNull() || value.isEmpty();
}

// A value that starts with "expr:" (case-sensitive) made into an expression with the flags; null
// when the value is none, and null with the warning "Invalid expression: " + text when the rest
// does not parse. isExpression tells the two apart.
std::unique_ptr<CVxStoryboardExpression> VxReadExpressionValue(
    const CVxStringRef& value, int flags, bool* isExpression);
