#pragma once

#include <QString>
#include <QStringList>

// The name of one template aspect-ratio flag (1 "16v9", 2 "1v1", 4 "9v16" ... 4096 "7v6"); any
// other value is "16v9".
QString aspectRatioName(int flag);
// The names of the flags set, in flag order.
QStringList aspectRatioNames(int flags);
