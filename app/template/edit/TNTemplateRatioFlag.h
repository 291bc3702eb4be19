#pragma once

#include <QString>
#include <QStringList>

// The SDK's flags of a template's aspect ratios, one bit each (1 "16v9", 2 "1v1", 4 "9v16" ...
// 4096 "7v6"), and their names.

// The flag a ratio name asks for ("9v16" → 4): the first known ratio whose name the text
// contains; 16:9 (1) for any other text.
int TNTemplateRatioFlag(const QString& ratioName);
// The name of one flag; any other value is "16v9".
QString aspectRatioName(int flag);
// The names of the flags set, in flag order.
QStringList aspectRatioNames(int flags);
