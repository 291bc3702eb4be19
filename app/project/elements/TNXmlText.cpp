#include "CVxXmlStreamWriter.h"
#include "TNXmlText_p.h"

void writeAttribute(CVxXmlStreamWriter& writer, const char* name, const QString& value)
{
    // Both are UTF-16 in machine order.
    writer.writeAttribute(CVxLatin1String(name), reinterpret_cast<const CVxChar*>(value.constData()), value.size());
}
