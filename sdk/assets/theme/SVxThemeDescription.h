#pragma once

#include "CVxString.h"
#include "SVxThemeFxDescription.h"
#include "VxPackageTranslations.h"

#include <functional>
#include <vector>

class CVxAppFxDesc;

// The built-in video effect of a name, null when there is none: a theme keeps only the effects,
// parameters and menu items that exist.
using VxVideoFxDescriptorLookup = std::function<const CVxAppFxDesc*(const CVxByteArray& name)>;

// What a theme package gives a timeline of one aspect ratio, read from the package's "theme.xml"
// (the elements named for the ratio's file suffix) and its caption style files.
struct SVxThemeDescription {
    // The package folder with "/" appended.
    CVxString folder;
    bool replace = false;
    bool hasTitle = false;
    // Title, trailer and music files, like effect path values, as the package names them, relative
    // to folder: whoever opens them keeps them inside the asset packages' root.
    CVxString titleFile;
    std::vector<SVxThemeFxDescription> titleFilters;
    bool hasTrailer = false;
    CVxString trailerFile;
    std::vector<SVxThemeFxDescription> trailerFilters;
    std::vector<SVxThemeFxDescription> clipFilters;
    std::vector<SVxThemeFxDescription> timelineFilters;
    std::vector<SVxThemeFxDescription> transitions;
    // Whole texts of the caption style files, empty when missing; the head and tail captions'
    // default texts, translated.
    CVxString headCaptionStyle;
    CVxString headCaptionText;
    CVxString tailCaptionStyle;
    CVxString tailCaptionText;
    CVxString clipCaptionStyle;
    std::vector<CVxString> musicFiles;
    bool musicRepeatLast = false;

    // False when the folder is empty, has no readable "theme.xml" or there is no lookup. Malformed
    // XML keeps what was read before the fault. An effect the lookup does not know is left out
    // (logged "Unknown video App FX <name>"), its siblings still read.
    bool read(const CVxString& packageFolder, int aspectRatioFlag, const VxTranslationMap& translations,
        const VxVideoFxDescriptorLookup& effects);
    // The elements of a theme.xml for the ratio; folder is set first.
    void readDocument(const CVxByteArray& document, int aspectRatioFlag, const VxVideoFxDescriptorLookup& effects);

    // The effects of ordinary clip index of count, in file order.
    std::vector<const SVxThemeFxDescription*> clipFiltersFor(std::uint32_t count, std::uint32_t index) const;
    // The transition for cut index of count, or null: the first of the highest priority.
    const SVxThemeFxDescription* transitionFor(std::uint32_t count, std::uint32_t index) const;
};
