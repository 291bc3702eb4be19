/*
 * Loads a caption style package from an XML meta file and reads its style descriptions on request.
 * load first has the header parsed and checked, then reads the same file again as bytes for
 * readBody, which collects translations and expression values into the base class.
 */
#include "CVxCaptionStyleAssetPackage.h"

#include "CVxByteArray.h"
#include "CVxLatin1String.h"
#include "CVxXmlStreamReader.h"
#include "SVxCaptionStyleInfo.h"
#include "VxAssetPackageResult.h"
#include "VxAssetPackageType.h"
#include "VxPackageRatioClasses.h"
#include "VxXmlChildElements_p.h"

CVxCaptionStyleAssetPackage::CVxCaptionStyleAssetPackage(int status, const CVxUuid& uuid, const CVxString& id)
    : CVxAssetPackage(VxAssetTypeCaptionStyle, status, uuid, id)
{
}

int CVxCaptionStyleAssetPackage::load(const CVxString& folder)
{
    const CVxString path = folder + CVxLatin1String("/info.xml");
    // The header reader logs why a header is missing.
    SVxCaptionStyleInfo header;
    if (!readCaptionStyleInfo(path, header))
        return VxAssetPackageBadData;
    // The file must carry the uuid this object was constructed with.
    if (header.uuid != uuid())
        return reportMetaFailure(VxAssetPackageMetaRefused, path);
    // Set before the check, which reads the stored value back.
    setMinSdkVersion(header.minSdkVersion);
    if (!checkMinSdkVersion(minSdkVersion()))
        return reportMetaFailure(VxAssetPackageSdkTooOld, path);

    CVxByteArray bytes;
    if (!readMetaFile(path, "Failed to open ", bytes))
        return VxAssetPackageBadData;
    readBody(bytes);

    // Version and ratios are stored last, so a load that fails above leaves them unchanged.
    setVersion(header.version);
    setSupportedAspectRatios(parseSupportedAspectRatios(header.supportedAspectRatio));
    return VxAssetPackageOk;
}

void CVxCaptionStyleAssetPackage::readBody(const CVxByteArray& bytes)
{
    CVxXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::StartElement)
            continue;
        if (reader.name() == CVxLatin1String("translation")) {
            readXmlTranslations(reader, translationTable());
            continue;
        }
        if (reader.name() == CVxLatin1String("expValue")) {
            VxForEachChildElement(reader, [&] {
                // The attributes belong to the start tag the reader stands on, so they are read
                // before the skip moves past the element. Children with other names are skipped
                // too.
                if (reader.name() == CVxLatin1String("entry"))
                    expValueList().push_back(readXmlAssetExpValue(reader.attributes()));
                reader.skipCurrentElement();
                return true;
            });
        }
    }
}

CVxString CVxCaptionStyleAssetPackage::styleDescription(int ratio) const
{
    return readTextFile(ratioFilePath("style", ratio));
}
