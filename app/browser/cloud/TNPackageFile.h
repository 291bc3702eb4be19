#pragma once

#include "STNEffectInfo.h"

#include <QString>

// The package file of a downloaded material in the folder its ".zip" unpacks into: the first file
// in name order that matches a package file pattern; empty when none does.
QString findPackageFile(const STNEffectInfo& info);

// Whether the path lies inside the folder where downloaded materials keep their files.
bool isInsideMaterialFolder(const QString& path);
