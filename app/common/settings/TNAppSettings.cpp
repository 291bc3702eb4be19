#include "TNAppSettings.h"

#include <QLocale>

bool isChineseLocale()
{
    return QLocale().name() == QLatin1String("zh_CN");
}
