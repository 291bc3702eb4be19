#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>

// The short-lived object-storage credentials, bucket, endpoint and object key for the upload of one
// file. Plain value; registered with Qt's meta-type system. The three credential fields are
// secrets: they go to the object-storage client and nowhere else (never to a log).
struct STNUploadCertificate {
    QString accessKeyId;
    QString secretAccessKey;
    QString securityToken;
    QString bucket;
    QString endpoint;
    QString relativePath;
    // As the server wrote it.
    QString expiration;
    QString region;
    QString host;
    QString objectId;
    QString projectId;
    QString m3u8CommonName;
    // Set by the certificate request: 3 when the server refused with code 3.
    int resultCode = 0;
};

// One certificate per file of an upload, by the upload item's key.
using map_upload_task = QMap<QString, STNUploadCertificate>;

Q_DECLARE_METATYPE(STNUploadCertificate)
Q_DECLARE_METATYPE(map_upload_task)
