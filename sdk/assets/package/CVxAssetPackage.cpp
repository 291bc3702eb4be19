/*
 * Loads the meta data that packages with an "info.json" have in common and offers subclasses the
 * helpers for the rest. loadInfoJson runs the steps in a fixed order: the header, then the type's
 * own keys or the translations, then the expression values, and the first non-zero result ends it.
 * The steps write straight into the members, so a load that fails late leaves the earlier fields
 * filled. The uuid given at construction is what the file is checked against, so it must be known
 * before the load.
 */
#include "CVxAssetPackage.h"

#include "CVxFile.h"
#include "CVxJsonArray.h"
#include "CVxJsonDocument.h"
#include "CVxJsonObject.h"
#include "CVxJsonValue.h"
#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "VxAssetPackageResult.h"
#include "VxPackageNames.h"
#include "VxPackageRatioClasses.h"

CVxAssetPackage::CVxAssetPackage(int type, int status, const CVxUuid& uuid, const CVxString& id)
    : m_type(type)
    , m_status(status)
    , m_uuid(uuid)
    , m_id(id)
{
}

CVxAssetPackage::~CVxAssetPackage() = default;

int CVxAssetPackage::nearestSupportedAspectRatio(int requested) const
{
    return VxNearestSupportedAspectRatio(requested, m_supportedAspectRatios);
}

int CVxAssetPackage::loadInfoJson(const CVxString& folder, const char* openFailure, const OwnKeysReader& readOwnKeys)
{
    const CVxString path = folder + CVxLatin1String("/info.json");
    CVxByteArray bytes;
    if (!readMetaFile(path, openFailure, bytes))
        return VxAssetPackageWrongType;
    // What is no JSON object reads as an empty one, which has no uuid.
    const CVxJsonObject meta = CVxJsonDocument::fromJson(bytes).object();

    if (const int result = readInfoJsonHeader(meta))
        return reportMetaFailure(result, path);
    // A reader replaces the default step and does not add to it, so a type that passes one must
    // call readTranslations itself to get its table filled.
    if (!readOwnKeys)
        readTranslations(meta);
    else if (const int result = readOwnKeys(meta, path))
        return result;
    readExpValues(meta);
    return VxAssetPackageOk;
}

int CVxAssetPackage::readInfoJsonHeader(const CVxJsonObject& meta)
{
    // Checked before any member is written, so a file that belongs to another package changes
    // nothing in this one.
    if (const int result = checkUuid(meta.value(CVxLatin1String("uuid")).toString()))
        return result;
    // An absent key keeps the text already held instead of clearing it. The new text is stored
    // before the check because reportMetaFailure prints m_minSdkVersion when the check fails.
    if (meta.contains(CVxLatin1String("minSdkVersion")))
        m_minSdkVersion = meta.value(CVxLatin1String("minSdkVersion")).toString();
    if (!checkMinSdkVersion(m_minSdkVersion))
        return VxAssetPackageSdkTooOld;
    m_version = meta.value(CVxLatin1String("version")).toInt();
    m_supportedAspectRatios
        = parseSupportedAspectRatios(meta.value(CVxLatin1String("supportedAspectRatio")).toString());
    return VxAssetPackageOk;
}

int CVxAssetPackage::checkUuid(const CVxString& text) const
{
    const CVxUuid uuid(text);
    // A missing "uuid" key arrives here as empty text. Answering the null uuid before the
    // comparison means that it cannot match, even for a package whose own uuid is null.
    if (uuid.isNull())
        return VxAssetPackageBadData;
    return uuid == m_uuid ? VxAssetPackageOk : VxAssetPackageMetaRefused;
}

void CVxAssetPackage::readTranslations(const CVxJsonObject& meta)
{
    readJsonTranslations(meta.value(CVxLatin1String("translation")).toArray(), m_translations);
}

int CVxAssetPackage::reportMetaFailure(int result, const CVxString& metaPath) const
{
    const CVxMessageLogger log;
    switch (result) {
    case VxAssetPackageBadData:
        log.error() << "Invalid uuid in " << metaPath;
        break;
    case VxAssetPackageMetaRefused:
        log.error() << "Uuid of another asset package in " << metaPath;
        break;
    case VxAssetPackageSdkTooOld:
        log.error() << "Newer sdk than 3.6.0 needed (" << m_minSdkVersion << ") by " << metaPath;
        break;
    // Reached by result codes that have no text of their own; the result is passed through
    // unchanged in every case, so a caller can log and return in one statement.
    default:
        log.error() << "Failed to load " << metaPath;
        break;
    }
    return result;
}

bool CVxAssetPackage::namesFileInside(const CVxString& name, const CVxString& metaPath)
{
    if (VxStaysInsidePackage(name))
        return true;
    CVxMessageLogger().error() << "File name " << name << " leaves the package folder in " << metaPath;
    return false;
}

// Builds on m_folder and not on the folder given to a load, so the path is usable only after
// setFolder. The stem is joined as it is: one that comes from meta data has to pass
// namesFileInside first.
CVxString CVxAssetPackage::ratioFilePath(const CVxString& stem, int ratio) const
{
    return m_folder + CVxChar('/') + stem + aspectRatioFileSuffix(nearestSupportedAspectRatio(ratio))
        + CVxLatin1String(".xml");
}

bool CVxAssetPackage::readMetaFile(const CVxString& path, const char* openFailure, CVxByteArray& bytes)
{
    CVxFile file(path);
    if (!file.open(CVxIODevice::ReadOnly)) {
        CVxMessageLogger().error() << openFailure << path;
        return false;
    }
    // An empty file still counts as read; its load then fails in the header check, for want of a
    // uuid.
    bytes = file.readAll();
    return true;
}

// Unlike readMetaFile this logs nothing, and the caller cannot tell an empty file from one that
// did not open.
CVxString CVxAssetPackage::readTextFile(const CVxString& path)
{
    CVxFile file(path);
    if (!file.open(CVxIODevice::ReadOnly))
        return CVxString();
    return CVxString::fromUtf8(file.readAll());
}
