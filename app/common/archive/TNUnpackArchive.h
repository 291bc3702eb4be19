#pragma once

#include <QString>

// Unpacks a zip archive (a downloaded material or template package) into a folder, all or nothing.
// Every entry must name a path inside the folder ('/'-separated single names: no absolute path, no
// "..", no '\' or zero character) and must not be a link; sizes and CRCs are checked while reading,
// and no entry is written through a link that already sits in the folder. Files are written under
// temporary names and take their own names only once the whole archive has been read, so that a
// failure (a missing or damaged archive, a refused entry, a full disk) leaves the folder as it was
// and answers false. Any thread; no password.
bool unpackArchive(const QString& archivePath, const QString& folder);
