#pragma once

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
};

Q_DECLARE_METATYPE(SProjectInfo)
