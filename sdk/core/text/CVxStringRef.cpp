#include "CVxStringRef.h"

#include "CVxString_p.h"

#include <algorithm>

const CVxChar* CVxStringRef::unicode() const
{
    if (!m_string)
        return reinterpret_cast<const CVxChar*>(VxStringBlock::staticNull()->data());
    return m_string->unicode() + m_position;
}

CVxString CVxStringRef::toString() const
{
    if (!m_string)
        return CVxString();
    if (m_size != 0 && m_position == 0 && m_size == m_string->size())
        return *m_string;
    // A negative size would mean "up to the first 0 unit" to the constructor.
    return CVxString(unicode(), std::max(m_size, 0));
}
