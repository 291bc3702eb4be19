#pragma once

#include "STNEffectInfo.h"

#include <QJsonObject>
#include <QString>

// What a template of the material centre's list becomes on this machine. Any thread.

bool isZipPackage(const QString& packagePath);
// The template file a downloaded package gives: the one unpacked from a ".zip", else the package.
QString onlineTemplateFile(const STNEffectInfo& info);
// The description a template tile shows and the template page takes on a click: "name",
// "description", "srcPath" (the template file), "creator", "uuid", "duration" (microseconds),
// "useCount", "footageCount", "cover" and the ratio names ("defaultAspectRatio",
// "supportedAspectRatio" joined by '|'), in Chinese where the list shows Chinese names.
QJsonObject onlineTemplateInfo(const STNEffectInfo& info, bool chineseNames);
