#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>

// One cloud resource (a media file kept by the cloud-project server) with the local paths of its
// files. Plain value; registered with Qt's meta-type system as "SResourceInfo".
struct SResourceInfo {
    // The media file's address; the key of the resource caches.
    QString url;
    QString m3u8Url;
    QString title;
    // The resource group ("myRes", "publicRes"); the replies leave it empty.
    QString resType;
    int mediaType = 1;
    int status = 0;
    int jobId = 0;
    QString coverUrl;
    quint32 createdAt = 0;
    quint32 duration = 0;
    QString id;
    bool isPublic = true;
    // Local files, below the resource's own folder; empty when the reply gave no usable name.
    QString m3u8Path;
    QString filePath;
    QString coverPath;
    // Single thumbnails: time in microseconds to address.
    QMap<qint64, QString> thumbnails;
    // The thumbnail strip.
    QString thumbnailExtension;
    QString thumbnailUrlPrefix;
    int thumbnailInterval = 1000;
    QString leftChannelUrl;
    QString rightChannelUrl;
};

Q_DECLARE_METATYPE(SResourceInfo)
