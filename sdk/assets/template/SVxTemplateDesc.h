#pragma once

#include "CVxString.h"
#include "SVxTemplateFootageDesc.h"
#include "SVxTemplateTrackDesc.h"

#include <map>
#include <vector>

// The template files being read, innermost last, by canonical path: a timeline clip that names
// one of them again, or stands too deep, is skipped (logged), so that no nesting reads forever.
struct SVxTemplateReadContext {
    static constexpr int kMaxDepth = 8;
    std::vector<CVxString> openFiles;
};

// The timeline of one template XML file: its settings, the footages its clips use and its tracks.
// A plain value, used by one thread at a time; the template package keeps the one of its current
// ratio.
struct SVxTemplateDesc {
    enum EType { TypeNormal = 0, TypeTheme = 1, TypeProject = 2 };

    struct SWatermark {
        int sceneWidth = 0;
        int sceneHeight = 0;
        // Empty when the template has none.
        CVxString imageName;
        int imageWidth = 0;
        int imageHeight = 0;
        float tx = 0;
        float ty = 0;
        float opacity = 1.0f;

        bool operator==(const SWatermark& other) const;
    };

    // The folder of the file last parsed, with a trailing "/".
    CVxString templateFolder;
    // The ratio flag of the file last asked for by loadTemplateForAspectRatio.
    int aspectRatio = 0;
    // Where media and effect resources are found, with a trailing "/"; set by the owner.
    CVxString resourceDir;
    std::map<CVxString, SVxTemplateFootageDesc> footageMap;
    // The footages that clips use, in order of first use.
    std::vector<CVxString> footageIds;
    int width = 0;
    int height = 0;
    int fpsNumerator = 30;
    int fpsDenominator = 1;
    int sampleRate = 44100;
    int creationFlags = 0;
    bool enableZOrder = false;
    int templateType = TypeNormal;
    // The factor of caption and sticker translations; the timeline builder resets it to 1.
    float positionScale = 1.0f;
    SWatermark watermark;
    std::vector<SVxTemplateTrackDesc> videoTracks;
    std::vector<SVxTemplateAudioTrackDesc> audioTracks;
    std::vector<SVxTemplateCaptionDesc> captions;
    std::vector<SVxTemplateCompoundCaptionDesc> compoundCaptions;
    std::vector<SVxTemplateStickerDesc> stickers;
    std::vector<SVxTemplateFxDesc> timelineVideoFxs;
    std::vector<SVxTemplateCompositorDesc> graphCompositors;

    // Stores path with a trailing "/" (none added to the empty path).
    void setResourceDir(const CVxString& path);
    // Reads folder's file of the ratio flag ("template.xml" for 16:9 and for anything that is not
    // exactly one flag). aspectRatio takes the flag only once the file opened, so a failed change
    // leaves the record as it was.
    bool loadTemplateForAspectRatio(const CVxString& folder, int flag);
    // False (logged) when the file cannot be opened, the record unchanged. Malformed XML is read
    // as far as it goes and still answers true.
    bool parseTemplateFile(const CVxString& path);
    // The same for a template nested in those of context; false (logged) for one of them again or
    // one too deep.
    bool loadTemplateForAspectRatio(const CVxString& folder, int flag, SVxTemplateReadContext& context);
    bool parseTemplateFile(const CVxString& path, SVxTemplateReadContext& context);
    // Reads the sibling file of another ratio; the same ratio reads nothing.
    bool changeAspectRatio(int flag);
    // Replaces list by the used footages, paths completed inside the resource folder (or the
    // template folder). A footage whose name leaves that folder is left out, logged; a web
    // footage is kept as its http(s) address.
    void getFootages(std::vector<SVxTemplateFootageDesc>& list) const;
    bool hasFootageId(const CVxString& id) const;
    // Appends the timeline's captions, then each track's and each of its clips', after setting
    // their track and clip indexes here as well as in the copies.
    void getCaptions(std::vector<SVxTemplateCaptionDesc>& list);
    void getCompoundCaptions(std::vector<SVxTemplateCompoundCaptionDesc>& list);

private:
    // Empties what a new file fills.
    void resetContent(const CVxString& folder);
    // Lists under each footage the clips that use it, video tracks first.
    void linkFootages();
    template <typename Tracks, typename NeedReverse> void linkClips(const Tracks& tracks, NeedReverse needReverse);
    // The lists of one kind of caption: the timeline's, then each track's and its clips'.
    template <typename Caption, typename TrackList, typename ClipList>
    void collect(std::vector<Caption>& list, std::vector<Caption>& timelineList, TrackList trackList, ClipList clipList);
};
