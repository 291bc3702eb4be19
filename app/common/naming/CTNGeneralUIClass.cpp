#include "CTNGeneralUIClass.h"

#include <QFontDatabase>

QStringList CTNGeneralUIClass::getFontFamilies()
{
    return QFontDatabase().families(QFontDatabase::Any);
}
