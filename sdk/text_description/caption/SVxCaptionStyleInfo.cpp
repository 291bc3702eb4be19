/*
 * Streams through an XML file held in memory and fills a caption style header from the attributes
 * of its captionStyleInfo element. Success is judged by the uuid alone, so the version and the two
 * texts may come back as 0 or empty from a file that counts as read.
 */
#include "SVxCaptionStyleInfo.h"

#include "CVxFile.h"
#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "CVxXmlStreamReader.h"

namespace {

void readHeaderAttributes(const CVxXmlStreamAttributes& attributes, SVxCaptionStyleInfo& info)
{
    info.uuid = CVxUuid(attributes.value(CVxLatin1String("uuid")).toString());
    if (info.uuid.isNull()) {
        CVxMessageLogger().error("Invalid uuid!");
        // Leaves before the other attributes are read, so those fields keep what they held.
        return;
    }
    info.version = attributes.value(CVxLatin1String("version")).toInt();
    info.supportedAspectRatio = attributes.value(CVxLatin1String("supportedAspectRatio")).toString();
    info.minSdkVersion = attributes.value(CVxLatin1String("minSdkVersion")).toString();
}

} // namespace

bool readCaptionStyleInfo(const CVxString& path, SVxCaptionStyleInfo& info)
{
    CVxFile file(path);
    if (!file.open(CVxIODevice::ReadOnly)) {
        CVxMessageLogger().error() << "Failed to open " << path;
        return false;
    }
    const CVxByteArray bytes = file.readAll();
    file.close();

    CVxXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::StartElement)
            continue;
        // The reader stays inside a matched element, so its children come up in later turns of the
        // loop and are skipped one by one.
        if (reader.name() == CVxLatin1String("captionStyleInfo"))
            readHeaderAttributes(reader.attributes(), info);
        else
            reader.skipCurrentElement();
    }
    return !info.uuid.isNull();
}
