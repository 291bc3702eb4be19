// The "maskData" element of a raw clip effect: the mask editors' description of its mask.
#include "TNFxParamsElement.h"

#include "TNElementValues_p.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

void writeMaskData(QXmlStreamWriter& writer, const CTNVideoClipFilter::MaskInfo& info)
{
    writer.writeEmptyElement(QStringLiteral("maskData"));
    writer.writeAttribute(QStringLiteral("type"), QString::number(info.type));
    writer.writeAttribute(QStringLiteral("width"), numberText(info.width));
    writer.writeAttribute(QStringLiteral("height"), numberText(info.height));
    writer.writeAttribute(QStringLiteral("centerPointX"), numberText(info.centre.x()));
    writer.writeAttribute(QStringLiteral("centerPointY"), numberText(info.centre.y()));
    writer.writeAttribute(QStringLiteral("rotation"), numberText(info.rotation));
    writer.writeAttribute(QStringLiteral("roundRadius"), numberText(info.roundRadius));
}

void readMaskData(QXmlStreamReader& reader, CTNVideoClipFilter* wrapper)
{
    if (!wrapper) {
        reader.skipCurrentElement();
        return;
    }
    const QXmlStreamAttributes attributes = reader.attributes();
    CTNVideoClipFilter::MaskInfo info;
    info.type = integerAttribute(attributes, QStringLiteral("type"));
    info.width = numberAttribute(attributes, QStringLiteral("width"));
    info.height = numberAttribute(attributes, QStringLiteral("height"));
    info.centre = QPointF(numberAttribute(attributes, QStringLiteral("centerPointX")),
        numberAttribute(attributes, QStringLiteral("centerPointY")));
    info.rotation = numberAttribute(attributes, QStringLiteral("rotation"));
    info.roundRadius = numberAttribute(attributes, QStringLiteral("roundRadius"));
    reader.skipCurrentElement();
    wrapper->setMaskInfo(info);
}
