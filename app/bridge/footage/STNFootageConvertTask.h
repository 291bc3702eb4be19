#pragma once

#include "CVxSettingsMap.h"
#include "CVxString.h"

#include <QSharedPointer>
#include <QString>

#include <cstdint>

class CTNClip;

// One footage file an export copies or converts. Plain value.
struct STNFootageConvertTask {
    bool converted = false;
    // The clip plays its media reversed.
    bool needReverse = false;
    // The clip of the footage; empty for a file of the draft's own.
    QSharedPointer<CTNClip> clip;
    std::int32_t trackIndex = 0;
    // Microseconds.
    std::int64_t inPoint = 0;
    CVxString sourcePath;
    CVxString destinationPath;
    // Web footage: its address and the file name of its playlist; empty for a local file.
    QString url;
    QString m3u8Name;
    QString name;
    // "internal" for a file that travels with the package.
    QString resourceType;
    std::int64_t trimIn = 0;
    std::int64_t trimOut = 0;
    CVxSettingsMap convertOptions;
    // The file's address in object storage once an upload stored it; empty until then.
    QString uploadedUrl;
};
