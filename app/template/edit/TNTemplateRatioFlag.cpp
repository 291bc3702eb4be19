#include "TNTemplateRatioFlag.h"

namespace {

// Flag 1 << index; 16:9 first, the ratio of any other text or value.
const char* const kNames[]
    = { "16v9", "1v1", "9v16", "4v3", "3v4", "18v9", "9v18", "2d39v1", "2d55v1", "21v9", "9v21", "6v7", "7v6" };
constexpr int kCount = int(sizeof(kNames) / sizeof(kNames[0]));

} // namespace

int TNTemplateRatioFlag(const QString& ratioName)
{
    // Searched in flag order; the first name the text contains wins.
    for (int index = 1; index < kCount; ++index)
        if (ratioName.contains(QLatin1String(kNames[index])))
            return 1 << index;
    return 1;
}

QString aspectRatioName(int flag)
{
    for (int index = 0; index < kCount; ++index)
        if (flag == 1 << index)
            return QLatin1String(kNames[index]);
    return QLatin1String(kNames[0]);
}

QStringList aspectRatioNames(int flags)
{
    QStringList names;
    for (int index = 0; index < kCount; ++index)
        if (flags & (1 << index))
            names.append(QLatin1String(kNames[index]));
    return names;
}
