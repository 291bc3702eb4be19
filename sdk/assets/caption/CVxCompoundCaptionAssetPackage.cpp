/*
 * Loads a compound caption package and answers questions about its captions and separate frames by
 * index. load hands the meta data to readOwnKeys, which stores the frame texts and translations
 * and ends with readCaptions, whose result decides whether the package is accepted. The accessors
 * go through entryAt, so a bad index yields a default value.
 */
#include "CVxCompoundCaptionAssetPackage.h"

#include "CVxJsonArray.h"
#include "CVxJsonObject.h"
#include "CVxJsonValue.h"
#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "VxAssetPackageResult.h"
#include "VxAssetPackageType.h"
#include "VxPackageRatioClasses.h"

namespace {

// Returns null for an index outside the list. The pointer leads into the vector, so it holds only
// until the vector changes.
template <typename Entry> const Entry* entryAt(const std::vector<Entry>& entries, int index)
{
    return index >= 0 && index < int(entries.size()) ? &entries[std::size_t(index)] : nullptr;
}

} // namespace

CVxCompoundCaptionAssetPackage::CVxCompoundCaptionAssetPackage(int status, const CVxUuid& uuid, const CVxString& id)
    : CVxAssetPackage(VxAssetTypeCompoundCaption, status, uuid, id)
{
}

int CVxCompoundCaptionAssetPackage::load(const CVxString& folder)
{
    return loadInfoJson(folder, "Failed to open compound caption meta file: ",
        [this](const CVxJsonObject& meta, const CVxString& metaPath) { return readOwnKeys(meta, metaPath); });
}

int CVxCompoundCaptionAssetPackage::readOwnKeys(const CVxJsonObject& meta, const CVxString& metaPath)
{
    m_frameBounding = meta.value(CVxLatin1String("frameBounding")).toString();
    // Must come before readCaptions, which looks up placeholder texts in these translations.
    readTranslations(meta);
    // Separate frames are optional: an empty array adds none and the load goes on.
    const CVxJsonArray frames = meta.value(CVxLatin1String("separateData")).toArray();
    for (int i = 0; i < frames.size(); ++i) {
        const CVxJsonObject frame = frames.at(i).toObject();
        m_separateData.push_back({ frame.value(CVxLatin1String("frameBounding")).toString(),
            parseSupportedAspectRatios(frame.value(CVxLatin1String("aspectRatio")).toString()) });
    }
    return readCaptions(meta, metaPath);
}

int CVxCompoundCaptionAssetPackage::readCaptions(const CVxJsonObject& meta, const CVxString& metaPath)
{
    const CVxJsonArray captions = meta.value(CVxLatin1String("captions")).toArray();
    if (captions.isEmpty()) {
        CVxMessageLogger().error() << "No captions in " << metaPath;
        return VxAssetPackageMetaRefused;
    }
    // Stops at the first bad caption. Those before it are already in m_captions, so the list is
    // complete only when the result is VxAssetPackageOk.
    for (int i = 0; i < captions.size(); ++i) {
        const CVxJsonObject caption = captions.at(i).toObject();
        SCaption entry;
        entry.captionStyleFileBaseName = caption.value(CVxLatin1String("captionStyleFileBaseName")).toString();
        if (entry.captionStyleFileBaseName.isEmpty()) {
            CVxMessageLogger().error() << "Caption " << i << " names no caption style file in " << metaPath;
            return VxAssetPackageMetaRefused;
        }
        // captionStyleFilePath later builds a path from this name without testing it again, so the
        // name has to pass here.
        if (!namesFileInside(entry.captionStyleFileBaseName, metaPath))
            return VxAssetPackageMetaRefused;
        const CVxString placeholder = caption.value(CVxLatin1String("placeholderText")).toString();
        // An empty placeholder stays empty and is not looked up.
        entry.placeholderText = placeholder.isEmpty() ? placeholder : translatedText(translations(), placeholder);
        entry.renderOrder = caption.value(CVxLatin1String("renderOrder")).toInt();
        m_captions.push_back(entry);
    }
    return VxAssetPackageOk;
}

CVxString CVxCompoundCaptionAssetPackage::getCaptionPlaceholderText(int index) const
{
    const SCaption* caption = entryAt(m_captions, index);
    return caption ? caption->placeholderText : CVxString();
}

// 0 can also be a real render order, so compare the index with getCaptionCount to tell the two
// apart.
int CVxCompoundCaptionAssetPackage::getCaptionRenderOrder(int index) const
{
    const SCaption* caption = entryAt(m_captions, index);
    return caption ? caption->renderOrder : 0;
}

CVxString CVxCompoundCaptionAssetPackage::captionStyleFilePath(int index, int ratio) const
{
    const SCaption* caption = entryAt(m_captions, index);
    return caption ? ratioFilePath(caption->captionStyleFileBaseName, ratio) : CVxString();
}

CVxString CVxCompoundCaptionAssetPackage::getSeparateDataFrameBounding(int index) const
{
    const SSeparateData* frame = entryAt(m_separateData, index);
    return frame ? frame->frameBounding : CVxString();
}

// For an index out of range the result is 0, a mask without any ratio.
int CVxCompoundCaptionAssetPackage::getSeparateDataAspectRatios(int index) const
{
    const SSeparateData* frame = entryAt(m_separateData, index);
    return frame ? frame->aspectRatios : 0;
}
