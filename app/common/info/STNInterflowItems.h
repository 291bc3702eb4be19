#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

// One inner asset package of a template or project, as its interflow info file lists it and the
// download completes it. Plain value.
struct STNInnerAssetInfo {
    QString uuid;
    std::uint16_t version = 0;
    // The asset type's folder name, under which the package is stored.
    QString type;
    QString url;
    // The asset's display name.
    QString extraData;
    QString XXX;
    // The downloaded package; not in the file.
    QString strFilePath;
    // The material's type, category and kind as "%1-%2-%3"; not in the file.
    QString effectType;
};

struct STNInnerAssetGroup {
    QString aspectRatio;
    std::vector<STNInnerAssetInfo> assets;
};

// One footage slot of a template or project. Plain value.
struct STNFootageInfo {
    QString id;
    QString url;
    // "internal" for footage that is part of the project.
    QString type;
    bool canTrim = false;
    // For internal footage: the file name the package expects.
    QString extraData;
    QString XXX;
    // The downloaded media file; not in the file.
    QString strFilePath;
    // The cloud resource id the upload gives; written, never read back.
    QString resourceId;
};

struct STNFootageGroup {
    QString aspectRatio;
    QList<STNFootageInfo> infos;
};
