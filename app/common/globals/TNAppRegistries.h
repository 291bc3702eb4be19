#pragma once

#include <QList>
#include <QMap>
#include <QSize>
#include <QString>

class CTNMaterialListWidgetBase;
class CTNReminderWidget;

// The application's process-wide registries. Each starts empty and is filled and emptied by the
// one part of the program that owns it; all of them live on the GUI thread.

// Template mask-type names ("ZVTemplate-MaskType-Line") to their numbers; the template package
// reader's.
QMap<QString, int>& templateMaskTypes();
// The material list widgets that hear login results, by key; the HTTP service's, emptied by the
// main edit window when it goes.
QMap<QString, CTNMaterialListWidgetBase*>& materialListWidgets();
// The caption fonts that ship with the application: package name to font file, and font family
// to font file; filled together on first use from "/Font/Fontinfo.json".
QMap<QString, QString>& captionFontMap();
QMap<QString, QString>& captionFontFamilyMap();
// Every open toast; each adds itself, the start window empties the list.
QList<CTNReminderWidget*>& openReminders();
// The player panel's preview sizes by ratio name; emptied when the panel goes.
QMap<QString, QSize>& ratioPreviewSizes();
