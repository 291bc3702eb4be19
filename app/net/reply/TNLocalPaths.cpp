#include "TNLocalPaths_p.h"

#include "TNSingleName.h"

QString addressPath(const QString& address)
{
    for (int i = 0; i < address.size(); ++i) {
        if (address.at(i) == QLatin1Char('?') || address.at(i) == QLatin1Char('#'))
            return address.left(i);
    }
    return address;
}

QString lastPartAfterDot(const QString& text)
{
    return text.mid(text.lastIndexOf(QLatin1Char('.')) + 1);
}

QString lastPartAfterSlash(const QString& text)
{
    return text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
}

QString firstPartBeforeDot(const QString& text)
{
    const int dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 ? text : text.left(dot);
}

QString pathInFolder(const QString& folder, const QStringList& names)
{
    for (const QString& name : names) {
        if (!isSingleName(name))
            return QString();
    }
    return folder + names.join(QLatin1Char('/'));
}
