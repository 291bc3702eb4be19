#pragma once

// What the draft tests read back of the drafts root.

#include "BridgeTesting.h"
#include "CTNSDKCommonInterface.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

inline QByteArray fileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString draftIndexFile()
{
    return CTNSDKCommonInterface::getProjectsDir() + QStringLiteral("/draftInfo.json");
}

// A test of the bridge over an empty drafts root, with a folder of its own for media.
class EmptyDraftsRootTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        QDir(CTNSDKCommonInterface::getProjectsDir()).removeRecursively();
        ASSERT_TRUE(folder.isValid());
    }

    QTemporaryDir folder;
};
