#pragma once

#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>

// Small naming and formatting helpers that many windows share. Stateless; any thread.
class CTNGeneralLogicClass : public QObject {
    Q_OBJECT

public:
    // The local date and time as "yyyy-MM-dd-hh-mm-ss", for file and folder names.
    static QString getCurrentTimeString();
    // 1 to 9 for "16v9", "4v3", "1v1", "3v4", "9v16", "21v9", "9v21", "18v9" and "9v18" (exact,
    // case-sensitive); 0 for any other text.
    static int getRatioCode(const QString& name);
    // base + "SaveAs" + the first number from number on that names no entry of names.
    static QString getUniqueSaveAsName(int number, const QString& base, const QStringList& names);
    // A new random UUID: 36 upper-case characters without braces.
    static QString createUuidString();
    // The size in "B", "KB", "MB", "GB", "TB" or "PB": the whole part, then, when the last division
    // left a remainder, "." and that remainder's first two decimal digits ("1.51KB" for 1536 bytes).
    static QString getSizeText(quint64 bytes);
    static double getPointDistance(const QPointF& a, const QPointF& b);
};
