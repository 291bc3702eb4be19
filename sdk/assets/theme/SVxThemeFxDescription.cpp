/*
 * Decides which clips or cuts an effect is meant for, ranks such rules by how narrow they are, and
 * reads the theme's flag texts.
 */
#include "SVxThemeFxDescription.h"

#include "CVxLatin1String.h"

bool SVxThemeFxDescription::appliesTo(std::uint32_t count, std::uint32_t index) const
{
    if (index >= count)
        return false;
    switch (occurrence) {
    case Listed:
        // The unsigned difference wraps to the index counted from the end: for index 4 of 5, 4 - 5
        // becomes -1, so both 4 and -1 match the last clip.
        return indices.count(std::int32_t(index)) > 0 || indices.count(std::int32_t(index - count)) > 0;
    case Periodic:
        return firstIndex >= 0 && index >= std::uint32_t(firstIndex)
            && (index - std::uint32_t(firstIndex)) % std::uint32_t(period) == 0;
    default:
        return true;
    }
}

int SVxThemeFxDescription::priority() const
{
    return occurrence == Listed ? 300 : occurrence == Periodic ? 200 : 100;
}

bool VxReadThemeBoolean(const CVxString& text)
{
    if (text.isEmpty())
        return false;
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (isNumber)
        return number != 0;
    return text.compare(CVxLatin1String("true"), Vx::IgnoreCase) == 0
        || text.compare(CVxLatin1String("yes"), Vx::IgnoreCase) == 0;
}
