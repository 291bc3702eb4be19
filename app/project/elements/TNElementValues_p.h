#pragma once

#include <QString>
#include <QXmlStreamAttributes>

#include <cstdint>

// The value forms of the document's attributes: decimal integers and times, floats with at most
// six significant digits, the words "true" and "false".
QString timeText(std::int64_t value);
QString numberText(double value);
QString flagText(bool value);
// False for an empty text; an integer's being non-zero; else "true" or "yes" in any case.
bool parseFlag(const QStringRef& text);

// An attribute read by its form: absent gives the value named, a text that does not parse gives 0
// (false for a flag).
// A text attribute; absent gives an empty text.
QString textAttribute(const QXmlStreamAttributes& attributes, const char* name);
std::int64_t timeAttribute(const QXmlStreamAttributes& attributes, const QString& name, std::int64_t absent = 0);
int integerAttribute(const QXmlStreamAttributes& attributes, const QString& name, int absent = 0);
float numberAttribute(const QXmlStreamAttributes& attributes, const QString& name, float absent = 0.0f);
bool flagAttribute(const QXmlStreamAttributes& attributes, const QString& name, bool absent = false);
