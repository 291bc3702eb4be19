#include "CVxAssetPackage.h"

#include "CVxJsonArray.h"
#include "CVxJsonObject.h"
#include "CVxJsonValue.h"
#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "CVxStringList.h"
#include "CVxXmlStreamReader.h"
#include "VxAssetPackageResult.h"
#include "VxPackageRatioClasses.h"
#include "VxXmlChildElements_p.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::int64_t kSdkVersion[3] = { 3, 6, 0 };
// Parts are compared as 16-bit numbers, so no part can spill into the one before it.
constexpr std::int64_t kLargestVersionPart = 0xFFFF;

bool isDecimalDigits(const CVxString& text)
{
    const int start = text.startsWith(CVxChar('+')) ? 1 : 0;
    if (start == text.size())
        return false;
    for (int i = start; i < text.size(); ++i) {
        const unsigned short unit = text.at(i).unicode();
        if (unit < '0' || unit > '9')
            return false;
    }
    return true;
}

// No number reads as 0; a number of any length above 16 bits as the largest 16-bit value, so
// that a package asking for a far future SDK is refused rather than let through.
std::int64_t versionPart(const CVxString& text)
{
    bool ok = false;
    const long long value = text.toLongLong(&ok);
    if (ok)
        return std::min<std::int64_t>(value, kLargestVersionPart);
    return isDecimalDigits(text) ? kLargestVersionPart : 0;
}

} // namespace

bool CVxAssetPackage::checkMinSdkVersion(const CVxString& text)
{
    const CVxStringList parts = text.split(CVxChar('.'), CVxString::DropEmpty);
    std::int64_t version[3] = {};
    bool wellFormed = parts.size() == 3;
    for (std::size_t i = 0; wellFormed && i < 3; ++i) {
        version[i] = versionPart(parts[i]);
        wellFormed = version[i] >= 0;
    }
    if (!wellFormed) {
        CVxMessageLogger().error("Minimal sdk version is missing!");
        return true;
    }
    return !std::lexicographical_compare(kSdkVersion, kSdkVersion + 3, version, version + 3);
}

void CVxAssetPackage::readExpValues(const CVxJsonObject& meta)
{
    if (!meta.contains(CVxLatin1String("expValue")))
        return;
    const CVxJsonArray elements = meta.value(CVxLatin1String("expValue")).toArray();
    for (int i = 0; i < elements.size(); ++i)
        m_expValues.push_back(readJsonAssetExpValue(elements.at(i).toObject()));
}

int CVxAssetPackage::readThemeMetaHeader(const CVxByteArray& bytes)
{
    if (bytes.isEmpty())
        return VxAssetPackageBadData;
    CVxXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::StartElement)
            continue;
        if (reader.name() == CVxLatin1String("theme"))
            return readThemeElement(reader);
        reader.skipCurrentElement();
    }
    // No theme element, so no uuid.
    return VxAssetPackageBadData;
}

int CVxAssetPackage::readThemeElement(CVxXmlStreamReader& reader)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    if (const int result = checkUuid(attributes.value(CVxLatin1String("uuid")).toString()))
        return result;
    const CVxStringRef minSdkVersion = attributes.value(CVxLatin1String("minSdkVersion"));
    if (!minSdkVersion.isNull())
        m_minSdkVersion = minSdkVersion.toString();
    if (!checkMinSdkVersion(m_minSdkVersion))
        return VxAssetPackageSdkTooOld;
    m_version = attributes.value(CVxLatin1String("version")).toInt();
    m_supportedAspectRatios
        = parseSupportedAspectRatios(attributes.value(CVxLatin1String("supportedAspectRatio")).toString());
    VxForEachChildElement(reader, [&] {
        if (reader.name() == CVxLatin1String("translation")) {
            readXmlTranslations(reader, m_translations);
            return false;
        }
        reader.skipCurrentElement();
        return true;
    });
    return VxAssetPackageOk;
}
