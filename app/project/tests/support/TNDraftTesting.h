#pragma once

// What the draft tests read back of the drafts root.

#include "CTNSDKCommonInterface.h"

#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray fileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString draftIndexFile()
{
    return CTNSDKCommonInterface::getProjectsDir() + QStringLiteral("/draftInfo.json");
}
