#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

class CVxXmlStreamAttributes;

// The value forms of the document's attributes: decimal integers and times, floats with at most
// six significant digits, the words "true" and "false".
QString timeText(std::int64_t value);
QString numberText(double value);
QString flagText(bool value);
// False for an empty text; an integer's being non-zero; else "true" or "yes" in any case.
bool parseFlag(QStringView text);

// An attribute read by its form: absent gives the value named, a text that does not parse gives 0
// (false for a flag).
// A text attribute; absent gives an empty text.
QString textAttribute(const CVxXmlStreamAttributes& attributes, const char* name);
std::int64_t timeAttribute(const CVxXmlStreamAttributes& attributes, const char* name, std::int64_t absent = 0);
int integerAttribute(const CVxXmlStreamAttributes& attributes, const char* name, int absent = 0);
float numberAttribute(const CVxXmlStreamAttributes& attributes, const char* name, float absent = 0.0f);
bool flagAttribute(const CVxXmlStreamAttributes& attributes, const char* name, bool absent = false);
