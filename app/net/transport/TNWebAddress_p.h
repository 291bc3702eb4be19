#pragma once

#include <QRegularExpression>
#include <QString>
#include <QUrl>

// The address as logs and error texts may show it: without user, query or fragment.
inline QString shownAddress(const QUrl& url)
{
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

// A text that may name addresses (Qt's error texts name the whole request address) with each web
// address's query and fragment cut off, where signatures and tokens travel.
inline QString withoutQueries(QString text)
{
    static const QRegularExpression query(QStringLiteral("(https?://[^\\s?#]*)[?#]\\S*"));
    return text.replace(query, QStringLiteral("\\1"));
}

// Only web addresses: the network stack would also read local files and resources.
inline bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}
