
/*
 * Passes text between Qt and the SDK's XML streams by viewing the same UTF-16 units under the
 * other side's type, so a view given out here owns nothing.
 */
#include "CVxStringRef.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNXmlText_p.h"

// Both string classes hold UTF-16 units in machine order.

void writeAttribute(CVxXmlStreamWriter& writer, const char* name, const QString& value)
{
    // The size counts UTF-16 units, not bytes: a character outside the basic plane counts as two.
    writer.writeAttribute(CVxLatin1String(name), reinterpret_cast<const CVxChar*>(value.constData()), value.size());
}

QStringView textView(const CVxStringRef& text)
{
    if (text.isNull())
        return QStringView();
    return QStringView(reinterpret_cast<const QChar*>(text.unicode()), text.size());
}

QStringView attributeText(const CVxXmlStreamAttributes& attributes, const char* name)
{
    return textView(attributes.value(CVxLatin1String(name)));
}

bool isElement(const CVxXmlStreamReader& reader, const char* name)
{
    return reader.name() == CVxLatin1String(name);
}
