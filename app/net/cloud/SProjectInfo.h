#pragma once

#include "STNInterflowItems.h"

#include <QList>
#include <QMetaType>
#include <QString>

// One cloud project as the cloud-project server lists it. Plain value; registered with Qt's
// meta-type system as "SProjectInfo".
struct SProjectInfo {
    QString coverUrl;
    // Milliseconds since 1970 (the server sends seconds).
    qint64 createdAt = 0;
    QString path;
    QString title;
    // The server's id as decimal text.
    QString projectId;
    qint64 modifyAt = 0;
    qint64 duration = 0;
    QString uuid;
    int userId = 0;
    int type = 0;
    QString multiProjectUrl;
    QString recognitionResultUrl;
    // Not 0 while the server still works on the project.
    int jobId = 0;
    QString infoUrl;

    // What the cloud draft list and the download add: the local draft folder's name, the local
    // files, whether the download is a copy of its own, the aspect ratios (names joined by "|"),
    // and the project's inner assets and footage per aspect ratio.
    QString draftUuid;
    QString jsoninfoPath;
    QString tempalePath;
    QString coverPath;
    bool isSaveAs = false;
    QString supportedAspectRatio;
    QString defaultAspectRatio;
    QList<STNInnerAssetGroup> innerAssets;
    QList<STNFootageGroup> footageInfos;
};

Q_DECLARE_METATYPE(SProjectInfo)
