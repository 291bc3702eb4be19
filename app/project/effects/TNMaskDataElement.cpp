// The "maskData" element of a raw clip effect: the mask editors' description of its mask.
#include "TNFxParamsElement.h"

#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNElementValues_p.h"
#include "TNXmlText_p.h"

// Every attribute is written, zeros included, and the centre point is split over two of them.
// readMaskData looks for the same names, so a rename has to be made in both.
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

void readMaskData(CVxXmlStreamReader& reader, CTNVideoClipFilter* wrapper)
{
    // Even with nothing to fill, the element is consumed, so the caller goes on reading behind its
    // end tag.
    if (!wrapper) {
        reader.skipCurrentElement();
        return;
    }
    // The attributes must be taken before skipCurrentElement, which moves the reader off the start
    // tag.
    const CVxXmlStreamAttributes attributes = reader.attributes();
    CTNVideoClipFilter::MaskInfo info;
    info.type = integerAttribute(attributes, "type");
    info.width = numberAttribute(attributes, "width");
    info.height = numberAttribute(attributes, "height");
    info.centre = QPointF(numberAttribute(attributes, "centerPointX"), numberAttribute(attributes, "centerPointY"));
    info.rotation = numberAttribute(attributes, "rotation");
    info.roundRadius = numberAttribute(attributes, "roundRadius");
    reader.skipCurrentElement();
    // The wrapper gets the description in one call, after all its fields are filled.
    wrapper->setMaskInfo(info);
}
