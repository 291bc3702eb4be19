#include "TNPathNames_p.h"

QString fileNameSuffix(const QString& path)
{
    const int name = path.lastIndexOf(QLatin1Char('/')) + 1;
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < name)
        return QString();
    return path.mid(dot + 1);
}

QString lastUrlSegment(const QString& url)
{
    return url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
}
