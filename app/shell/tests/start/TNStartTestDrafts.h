#pragma once

#include "CTNDraftManager.h"
#include "CTNSDKCommonInterface.h"
#include "STNDraftInfo.h"
#include "TNDraftFiles.h"
#include "TNDraftIndex.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

#include <gtest/gtest.h>

// Drafts as the editor leaves them: a folder with its document and cover, and its entry in the
// index, written by the draft manager.

inline QString projectsDir()
{
    return CTNSDKCommonInterface::getProjectsDir();
}

inline QString indexPath()
{
    return projectsDir() + QStringLiteral("/draftInfo.json");
}

inline QByteArray indexBytes()
{
    QFile file(indexPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline STNDraftInfo saveTestDraft(const QString& name, qint64 modifyTime, const QColor& colour = QColor(60, 90, 160),
    qint64 durationUs = 65000000)
{
    STNDraftInfo draft;
    draft.id = newDraftId();
    draft.name = name;
    draft.duration = durationUs;
    draft.modifyTime = modifyTime;
    draft.defaultRatio = QStringLiteral("16v9");
    draft.supportRatio = QStringLiteral("16v9");
    const QString folder = draftFolder(draft.id);
    QDir().mkpath(folder);
    QFile document(folder + QStringLiteral("/project.xml"));
    EXPECT_TRUE(document.open(QIODevice::WriteOnly));
    document.write(QByteArray(2048, 'x'));
    document.close();
    QImage cover(1920, 1080, QImage::Format_RGB32);
    cover.fill(colour);
    EXPECT_TRUE(cover.save(folder + QStringLiteral("/cover.jpg")));
    EXPECT_TRUE(CTNDraftManager::saveDraftInfo(draft.name, draft.id, draft.supportRatio, draft.defaultRatio,
        draft.duration, draft.modifyTime, 0, QString(), QString()));
    return draft;
}

// Gives the draft's index entry a duration that is no number, as a damaged index holds it.
inline void damageIndexEntry(const QString& draftId)
{
    QJsonArray entries = QJsonDocument::fromJson(indexBytes()).object().value(QStringLiteral("draftInfos")).toArray();
    for (int at = 0; at < entries.size(); ++at) {
        QJsonObject entry = entries[at].toObject();
        if (entry.value(QStringLiteral("id")).toString() == draftId)
            entry.insert(QStringLiteral("duration"), QStringLiteral("1:05"));
        entries[at] = entry;
    }
    QJsonObject root;
    root.insert(QStringLiteral("draftInfos"), entries);
    QFile file(indexPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(root).toJson());
}

// A clean start: no drafts, no cache, no logs, no settings.
inline void clearStartWindowState()
{
    QDir(projectsDir()).removeRecursively();
    QDir(CTNSDKCommonInterface::getCacheDir()).removeRecursively();
    QDir(CTNSDKCommonInterface::getDocumentsDir() + QStringLiteral("/Tarnelo/log")).removeRecursively();
    QSettings settings;
    settings.clear();
    settings.sync();
}
