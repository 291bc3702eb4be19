/*
 * Stands in for the owner's side of a caption: the overrides answer from public fields, which a
 * test fills before it calls the caption and can alter between calls. Change notices are merely
 * counted, so a test can check whether a call reported one.
 */
#pragma once

#include "CVxProjCaption.h"

#include <map>
#include <string>

// A caption whose owner's operations are recorded, with styles and packages found in tables (by
// id) and the asset packages' root at "/r".
class CTestCaption : public CVxProjCaption {
public:
    // The base takes modular before panoramic, the reverse of the order here. Both are bool, so a
    // swap would compile unnoticed.
    explicit CTestCaption(CVxAppFxInstance* effect, bool panoramic = false, bool modular = false)
        : CVxProjCaption(effect, CVxString::fromLatin1("Hello"), modular, panoramic)
    {
    }

    int changes = 0;
    std::int32_t durationMs = 4000;
    CVxString family = CVxString::fromLatin1("File Family");
    std::map<std::string, std::string> styles;
    CVxString styleFolder = CVxString::fromLatin1("/styles");
    std::map<std::string, SVxCaptionPackage> packages;
    CVxString defaultDescription;

protected:
    void notifyChanged() override { ++changes; }
    // The file is ignored: one family answers for any path.
    CVxString getFontFamilyOfFile(const CVxString&) override { return family; }
    std::int32_t getDurationMs() const override { return durationMs; }
    bool resolveCaptionStyle(
        const CVxString& id, CVxString* description, CVxString* folder, std::int32_t* kind) override
    {
        // An unknown id returns false and leaves the outputs untouched. The empty id is looked up
        // like the others, but yields kind 0 instead of 1.
        const auto found = styles.find(id.toStdString());
        if (found == styles.end())
            return false;
        *description = CVxString::fromUtf8(found->second.c_str());
        *folder = styleFolder;
        *kind = id.isEmpty() ? 0 : 1;
        return true;
    }
    CVxString getAssetPackageRootPath() const override { return CVxString::fromLatin1("/r"); }
    CVxString getDefaultDescription() override { return defaultDescription; }
    bool resolveCaptionPackage(const CVxString& id, int, SVxCaptionPackage& out) override
    {
        // The id alone decides; the int argument plays no part in the lookup.
        const auto found = packages.find(id.toStdString());
        if (found == packages.end())
            return false;
        out = found->second;
        return true;
    }
};
