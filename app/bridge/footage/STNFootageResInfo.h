#pragma once

#include <QString>

#include <cstdint>

// One media file of a draft's media or audio list: a local file, or a cloud resource known by its
// public path. Kind and extra are the program's own and never written to the list's JSON. Plain
// value.
struct STNFootageResInfo {
    std::int32_t kind = 0;
    QString path;
    QString publicPath;
    QString displayName;
    QString extra;
    // "local" for a local file, else the cloud resource's group ("myRes", "publicRes").
    QString resType = QStringLiteral("local");
};
