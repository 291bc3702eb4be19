#pragma once

#include "CVxAssetPackage.h"

// A packaged caption style (type 2): a style description per aspect ratio. Its meta file is XML:
// "info.xml" with a "captionStyleInfo" header and "expValue" and "translation" elements anywhere
// in the document (in practice inside the header). Ownership and threads as for every package.
class CVxCaptionStyleAssetPackage : public CVxAssetPackage {
public:
    CVxCaptionStyleAssetPackage(int status, const CVxUuid& uuid, const CVxString& id);

    // Reads folder/info.xml in two passes, the header (7 when it has no valid uuid or the file
    // cannot be read) and then the expression values and translations.
    int load(const CVxString& folder) override;

    // The text of folder/style<suffix>.xml; empty when it cannot be read.
    CVxString styleDescription(int ratio) const;

private:
    void readBody(const CVxByteArray& bytes);
};
