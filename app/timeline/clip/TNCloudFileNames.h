#pragma once

#include <QString>

// The local files of a cloud clip, named after its media path and the server's resource record.
// The server's part of a name is its suffix, taken only when it is 1 to 8 ASCII letters or digits;
// a file is written only when its resolved path lies inside the clip's folder.

// The suffix of an address's path (or a bare extension); empty when it is not a plain one.
QString safeCloudSuffix(const QString& addressOrExtension);
// Whether the file's resolved folder is the folder's resolved path or lies below it.
bool isInsideFolder(const QString& filePath, const QString& folder);
