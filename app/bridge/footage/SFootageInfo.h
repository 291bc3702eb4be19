#pragma once

#include <QString>

// One footage of a project's media or audio list: a local file, or a cloud resource known by its
// public path. Plain value.
struct SFootageInfo {
    QString path;
    QString publicPath;
    QString displayName;
    // "local" for a local file, else the cloud resource's group ("myRes", "publicRes").
    QString resType = QStringLiteral("local");
};
