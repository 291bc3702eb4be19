#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The package file pattern of each asset package type that has one, keyed by the asset package
// manager's type number ("*.captionstyle" for 2); types 5, 14 and 15 have none.
const QMap<int, QString>& assetTypeFilePatterns();

// Every pattern, in type order: the name filters that find the package file of a downloaded
// material in its folder.
QStringList assetFilePatternList();

// The type whose pattern is "*." + the suffix of the file (compared case-sensitively), or 0 when no
// pattern matches.
int assetTypeOfPackageFile(const QString& path);
