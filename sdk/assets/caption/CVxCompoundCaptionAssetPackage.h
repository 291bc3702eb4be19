#pragma once

#include "CVxAssetPackage.h"

#include <vector>

// A packaged compound caption (type 7): several captions, each with a caption style file of the
// package, a placeholder text and a render order, in one frame, with optional frames of its own for
// some aspect ratios. The texts are handed to the compound caption as read. Ownership and threads
// as for every package.
class CVxCompoundCaptionAssetPackage : public CVxAssetPackage {
public:
    struct SCaption {
        // A file of the package without its ratio suffix and ".xml"; never empty after a load.
        CVxString captionStyleFileBaseName;
        // Translated when the package translates it.
        CVxString placeholderText;
        int renderOrder = 0;
    };
    struct SSeparateData {
        CVxString frameBounding;
        // A mask of aspect-ratio class bits (VxRatioClass.h).
        int aspectRatios = 0;
    };

    CVxCompoundCaptionAssetPackage(int status, const CVxUuid& uuid, const CVxString& id);

    // Own keys: "frameBounding", "translation", "separateData", "captions". No caption, or a
    // caption without a style file or with one that leaves the package folder, refuses the
    // package with 10.
    int load(const CVxString& folder) override;

    const CVxString& frameBounding() const { return m_frameBounding; }

    // The accessors by index give the empty text or 0 for an index out of range.
    int getCaptionCount() const { return int(m_captions.size()); }
    CVxString getCaptionPlaceholderText(int index) const;
    int getCaptionRenderOrder(int index) const;
    // folder/<style file><suffix>.xml, whether or not it exists.
    CVxString captionStyleFilePath(int index, int ratio) const;

    int getSeparateDataCount() const { return int(m_separateData.size()); }
    CVxString getSeparateDataFrameBounding(int index) const;
    int getSeparateDataAspectRatios(int index) const;

private:
    int readOwnKeys(const CVxJsonObject& meta, const CVxString& metaPath);
    int readCaptions(const CVxJsonObject& meta, const CVxString& metaPath);

    CVxString m_frameBounding;
    std::vector<SCaption> m_captions;
    std::vector<SSeparateData> m_separateData;
};
