#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// The caption fonts that ship with the application: "Font/Fontinfo.json" beside the executable
// lists them as a JSON array of objects with "packageName" and "packagePath" (the file's path
// under the application folder, beginning with a separator, '/' or '\\'). They fill app_common's
// two maps: package name to font file, and font family to font file.
//
// Threads: GUI thread only.

// Reads the list into the font map: names already there take the listed path, the others stay.
// A missing file is logged; malformed JSON and malformed entries are passed over.
void loadFontMap();
void loadFontMap(const QString& applicationFolder);
// The entries of a list's text, each name with application folder + its path; later names of the
// same text win. Empty for anything but a JSON array.
QMap<QString, QString> readFontList(const QByteArray& json, const QString& applicationFolder);
