#include "TNClipTag.h"

#include <QStringList>

#include <tuple>

QString clipTagText(const TNClipLocation& location)
{
    return QStringLiteral("%1|%2|%3").arg(location.clipIndex).arg(location.trackIndex).arg(location.trackType);
}

TNClipLocation readClipTag(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('|'));
    if (parts.size() != 3)
        return TNClipLocation { -1, -1, -1 };
    TNClipLocation location;
    location.clipIndex = parts[0].toInt();
    location.trackIndex = parts[1].toInt();
    location.trackType = parts[2].toInt();
    return location;
}

bool operator==(const TNClipLocation& a, const TNClipLocation& b)
{
    return a.trackType == b.trackType && a.trackIndex == b.trackIndex && a.clipIndex == b.clipIndex;
}

bool operator<(const TNClipLocation& a, const TNClipLocation& b)
{
    return std::tie(a.trackType, a.trackIndex, a.clipIndex) < std::tie(b.trackType, b.trackIndex, b.clipIndex);
}
