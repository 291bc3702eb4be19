#pragma once

#include "CVxAppFxInstance.h"
#include "CVxByteArray.h"
#include "CVxString.h"

#include <functional>
#include <vector>

// A capture scene as one "scene<suffix>.json" of a capture scene package describes it: effects on
// the captured picture, clips behind and over it with the effects of their tracks, and effects on
// the whole picture. Plain records without locks; the package that caches a description owns it.

// One effect of a scene: a storyboard description rendered by "Storyboard" or "Storyboard 3D".
struct SVxCaptureSceneFilter {
    bool is3D = false;
    bool noBackground = false;
    CVxString descFile;
    // Timed and restartable effects of the capture chain.
    bool isDynamic = false;
    bool isRetriggerable = false;
};

using VxCaptureSceneFilters = std::vector<SVxCaptureSceneFilter>;

struct SVxCaptureSceneClip {
    CVxString file;
    // Empty without an alpha mask; background clips never have one.
    CVxString alpha;
    VxCaptureSceneFilters clipFilters;
};

// Makes a new instance of a built-in video effect by name, or null when it cannot.
using VxVideoAppFxMaker = std::function<CVxRefPtr<CVxAppFxInstance>(const CVxByteArray& name)>;
using VxAppFxInstances = std::vector<CVxRefPtr<CVxAppFxInstance>>;

struct SVxCaptureSceneDescription {
    // The package folder with "/" appended; every file name of the document is joined to it.
    CVxString folder;
    VxCaptureSceneFilters captureTrackFilters;
    std::vector<SVxCaptureSceneClip> backgroundClips;
    VxCaptureSceneFilters backgroundTrackFilters;
    std::vector<SVxCaptureSceneClip> foregroundClips;
    VxCaptureSceneFilters foregroundTrackFilters;
    VxCaptureSceneFilters timelineFilters;

    // Reads packageFolder/scene<suffix of flag>.json; false, logged, only when it cannot be opened.
    bool read(const CVxString& packageFolder, int flag);
    // Reads a document's bytes into the lists, joining names to the folder already set. Anything
    // that is no JSON object gives an empty scene; entries without a file, or naming one outside
    // the package folder, are left out.
    void readDocument(const CVxByteArray& json);

    // Append the instances of one list to out (createCaptureSceneFxInstances).
    void createCaptureTrackFxInstances(const VxVideoAppFxMaker& maker, VxAppFxInstances* out) const;
    void createBackgroundTrackFxInstances(const VxVideoAppFxMaker& maker, VxAppFxInstances* out) const;
    void createForegroundTrackFxInstances(const VxVideoAppFxMaker& maker, VxAppFxInstances* out) const;
    void createTimelineFxInstances(const VxVideoAppFxMaker& maker, VxAppFxInstances* out) const;
    // The instances of one clip: a "Set Alpha" of its alpha mask first when it has one, then those
    // of its filters; nothing for an index outside the list.
    void createBackgroundClipFxInstances(const VxVideoAppFxMaker& maker, int index, VxAppFxInstances* out) const;
    void createForegroundClipFxInstances(const VxVideoAppFxMaker& maker, int index, VxAppFxInstances* out) const;
};

// Appends an instance per filter, in order; the first that cannot be made ends the walk.
void createCaptureSceneFxInstances(
    const VxVideoAppFxMaker& maker, const VxCaptureSceneFilters& filters, VxAppFxInstances* out);
