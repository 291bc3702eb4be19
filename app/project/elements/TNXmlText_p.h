#pragma once

#include <QString>

class CVxXmlStreamWriter;

// The document's texts are Qt's; the SDK's XML streams read and write them in place, without a
// text of their own for each attribute.

// The attribute with a Qt text as its value; name is ASCII.
void writeAttribute(CVxXmlStreamWriter& writer, const char* name, const QString& value);
