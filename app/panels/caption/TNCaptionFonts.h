#pragma once

#include "TNBuiltInFonts.h"

#include <QMap>
#include <QString>

// A copy of the family map, built once from the font map (loaded first when empty) with the
// families the text engine gives the files.
QMap<QString, QString> fontFamilyMap();
