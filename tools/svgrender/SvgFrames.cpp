#include "SvgFrames.h"

#include <QDomDocument>
#include <QMap>
#include <QRegularExpression>

SSvgFrames splitSvgFrames(const QByteArray& svg)
{
    SSvgFrames frames;
    QDomDocument document;
    QString message;
    int line = 0;
    if (!document.setContent(svg, &message, &line)) {
        frames.error = QStringLiteral("line %1: %2").arg(line).arg(message);
        return frames;
    }
    static const QRegularExpression frameId(QStringLiteral("^frame-(\\d+)$"));
    QMap<int, QDomElement> groups;
    for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QRegularExpressionMatch match = frameId.match(child.attribute(QStringLiteral("id")));
        if (match.hasMatch())
            groups.insert(match.captured(1).toInt(), child);
    }
    if (groups.isEmpty()) {
        frames.error = QStringLiteral("no top-level group with the id frame-<n>");
        return frames;
    }
    for (const int shown : groups.keys()) {
        for (auto group = groups.begin(); group != groups.end(); ++group)
            group.value().setAttribute(
                QStringLiteral("display"), group.key() == shown ? QStringLiteral("inline") : QStringLiteral("none"));
        frames.documents.append(document.toByteArray());
    }
    return frames;
}
