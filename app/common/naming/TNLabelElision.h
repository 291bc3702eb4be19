#pragma once

#include <QFontMetrics>
#include <QString>

// The text a label of the width shows, elided at the right; when it had to be shortened, its end is
// rebuilt so that the extension of the file (or the text's last character) stays readable.
QString elideKeepingSuffix(const QString& text, int width, const QFontMetrics& metrics, const QString& filePath);
