#include "STNObjectStoreError.h"

#include <QXmlStreamReader>

namespace {

// An error body is a few hundred bytes; anything far larger is not one.
constexpr int kMaxErrorBytes = 64 * 1024;

} // namespace

bool STNObjectStoreError::parse(const QByteArray& body)
{
    if (body.size() > kMaxErrorBytes)
        return false;
    QXmlStreamReader xml(body);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("Error"))
        return false;
    STNObjectStoreError read;
    while (xml.readNextStartElement()) {
        const QStringRef name = xml.name();
        QString* field = name == QLatin1String("Code") ? &read.code
            : name == QLatin1String("Message")         ? &read.message
            : name == QLatin1String("RequestId")       ? &read.requestId
                                                       : nullptr;
        if (!field) {
            xml.skipCurrentElement();
            continue;
        }
        *field = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    if (xml.hasError() || read.code.isEmpty())
        return false;
    *this = read;
    return true;
}
