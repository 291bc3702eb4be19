#pragma once

#include "SProjectInfo.h"

// "ProInfo.json" of a downloaded cloud project's draft folder: the project's identity, where its
// files came from and were put, its aspect ratios, inner assets and footage.

// Writes <drafts root>/<draftUuid>/ProInfo.json; false when the draft folder's name is no draft
// id or the file cannot be written (it is then as it was).
bool writeProInfo(const SProjectInfo& project);
// The record of <drafts root>/<folder>/ProInfo.json; an empty record when the folder is no draft
// id or the file cannot be read or parsed.
SProjectInfo readProInfo(const QString& folder);
// The record of a file's text. Local paths that lead outside the draft folder, the cache and the
// drafts root's "cloudProject" folder (where downloads keep packages and info files) are
// left empty, and an inner asset whose id or type is no single name is left out.
SProjectInfo readProInfoText(const QByteArray& json, const QString& draftFolderPath);
// Whether the path (relative ones taken from the draft folder) lies inside the draft folder or the
// cache; false for an empty path.
bool isInDraftOrCache(const QString& path, const QString& draftFolderPath);
