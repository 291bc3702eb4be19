#include "TNAppRegistries.h"

QMap<QString, int>& templateMaskTypes()
{
    static QMap<QString, int> registry;
    return registry;
}

QMap<QString, CTNMaterialListWidgetBase*>& materialListWidgets()
{
    static QMap<QString, CTNMaterialListWidgetBase*> registry;
    return registry;
}

QMap<QString, QString>& captionFontMap()
{
    static QMap<QString, QString> registry;
    return registry;
}

QMap<QString, QString>& captionFontFamilyMap()
{
    static QMap<QString, QString> registry;
    return registry;
}

QList<CTNReminderWidget*>& openReminders()
{
    static QList<CTNReminderWidget*> registry;
    return registry;
}

QMap<QString, QSize>& ratioPreviewSizes()
{
    static QMap<QString, QSize> registry;
    return registry;
}
