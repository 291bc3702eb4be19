#pragma once

#include <QString>
#include <QStringView>

class CVxStringRef;
class CVxXmlStreamAttributes;
class CVxXmlStreamReader;
class CVxXmlStreamWriter;

// The document's texts are Qt's; the SDK's XML streams read and write them in place, without a
// text of their own for each attribute. Names are ASCII.

// The attribute with a Qt text as its value.
void writeAttribute(CVxXmlStreamWriter& writer, const char* name, const QString& value);

// The units of a text the reader gave, seen as Qt's: valid as long as the text is. A null text
// gives a null view.
QStringView textView(const CVxStringRef& text);
// The attribute's value, null when it is absent; valid as long as the list is.
QStringView attributeText(const CVxXmlStreamAttributes& attributes, const char* name);
// Whether the reader stands on an element of that name.
bool isElement(const CVxXmlStreamReader& reader, const char* name);
