#pragma once

#include <QString>

// The asset type of an inner asset's type name (its folder name), exactly as written; names not
// listed are video effects. Internal to the library.
int innerAssetType(const QString& typeName);
