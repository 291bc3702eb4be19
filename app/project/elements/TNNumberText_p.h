#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// The document's numbers, appended to a text without a text of their own and read without one:
// an effect's keyframe lists hold thousands. The forms are Qt's own, digit for digit:
// QString::number(value, 'g', 6), QString::number(value, 'f', 2) and decimal integers.

void appendNumber(QString& out, double value);
void appendFixed2(QString& out, double value);
void appendInteger(QString& out, std::int64_t value);

// As QString's toDouble and toLongLong read them (white space around, a leading "+"), 0 for any
// other text and for an integer out of range.
double parseNumber(QStringView text);
std::int64_t parseInteger(QStringView text);
