#pragma once

#include <QString>

// One file an upload task puts into object storage; name is the object name and the key of its
// result.
struct STNTaskFile {
    // Footage files are named "<ratio>|<footage id>".
    static constexpr int kFootage = 0;
    static constexpr int kCoverImage = 1;
    static constexpr int kProject = 2;
    static constexpr int kInfoJson = 3;
    static constexpr int kCompileXml = 4;

    int kind = -1;
    QString name;
    QString localPath;
    // Set for footage and cover entries; the upload does not read it.
    bool flag = false;
};
