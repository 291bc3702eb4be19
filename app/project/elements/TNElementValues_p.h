#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

class CVxPointF;
struct SVxColor;

class CVxXmlStreamAttributes;

// The value forms of the document's attributes: decimal integers and times, floats with at most
// six significant digits, the words "true" and "false".
QString timeText(std::int64_t value);
QString numberText(double value);
QString flagText(bool value);
// False for an empty text; an integer's being non-zero; else "true" or "yes" in any case.
bool parseFlag(QStringView text);

// An attribute read by its form: absent gives the value named, a text that does not parse gives 0
// (false for a flag); a number that does not parse is noted as a change of the read.
// A text attribute; absent gives an empty text.
QString textAttribute(const CVxXmlStreamAttributes& attributes, const char* name);
std::int64_t timeAttribute(const CVxXmlStreamAttributes& attributes, const char* name, std::int64_t absent = 0);
int integerAttribute(const CVxXmlStreamAttributes& attributes, const char* name, int absent = 0);
float numberAttribute(const CVxXmlStreamAttributes& attributes, const char* name, float absent = 0.0f);
bool flagAttribute(const CVxXmlStreamAttributes& attributes, const char* name, bool absent = false);

bool hasAttribute(const CVxXmlStreamAttributes& attributes, const char* name);
// A package id names an installed package, never a folder of its own: true and the id when the
// attribute is present and empty or one name (no '/', '\\', ".." or NUL); false, the id left
// alone, for any other value, which is dropped as one the package manager refuses would be.
bool packageIdAttribute(const CVxXmlStreamAttributes& attributes, const char* name, QString* id);
// Both coordinates or nothing: false, leaving the point alone, unless both are present.
bool pointAttribute(const CVxXmlStreamAttributes& attributes, const char* x, const char* y, CVxPointF* point);

// A colour as its four channels, red first, joined by ",". Reading applies only a text of exactly
// four parts (an empty part reads 0) and leaves the colour alone otherwise.
QString colorText(const SVxColor& color);
bool colorAttribute(const CVxXmlStreamAttributes& attributes, const char* name, SVxColor* color);
