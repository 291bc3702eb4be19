#pragma once

#include <QString>
#include <QStringList>

// The registration of an uploaded file as a cloud resource ("resource/create").
struct STNResourceCreateInfo {
    // The stored object's id, from its certificate.
    QString id;
    // 1 video, 2 audio, 3 image.
    int type = 1;
    QString resourceUrl;
    QStringList resourceNames;
    bool isDir = false;
    QString projectId;
    QString title;
};
