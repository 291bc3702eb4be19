// The "maskData" element of a raw clip effect: the mask editors' description of its mask.
#include "TNFxParamsElement.h"

#include "CVxXmlStreamWriter.h"
#include "TNElementValues_p.h"
#include "TNXmlText_p.h"

#include <QXmlStreamReader>

void writeMaskData(CVxXmlStreamWriter& writer, const CTNVideoClipFilter::MaskInfo& info)
{
    writer.writeEmptyElement(CVxLatin1String("maskData"));
    writeAttribute(writer, "type", QString::number(info.type));
    writeAttribute(writer, "width", numberText(info.width));
    writeAttribute(writer, "height", numberText(info.height));
    writeAttribute(writer, "centerPointX", numberText(info.centre.x()));
    writeAttribute(writer, "centerPointY", numberText(info.centre.y()));
    writeAttribute(writer, "rotation", numberText(info.rotation));
    writeAttribute(writer, "roundRadius", numberText(info.roundRadius));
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
