#pragma once

#include <QString>

// What the cloud server is told of one file before it issues the file's object-storage certificate
// ("upload/sts/info").
struct STNCertificateRequest {
    int type = 0;
    // The file name's suffix, without the dot.
    QString extension;
    int isNeedCallback = 0;
    // "resource_audio", "resource_video", "resource_image", "multi_project" or "temp".
    QString uploadModule;
    int isDir = 0;
    // Sent only when not empty.
    QString platform;
    QString projectId;
    QString uuid;
    QString threeTerminalProjectUuid;
};
