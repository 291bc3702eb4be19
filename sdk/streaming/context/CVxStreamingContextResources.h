#pragma once

#include "CVxByteArray.h"
#include "CVxRefCountedObjBase.h"
#include "CVxString.h"
#include "CVxTemplateXmlGenerator.h"
#include "IVxProjContextResources.h"
#include "SVxAVFileInfo.h"
#include "SVxAudioResolution.h"
#include "SVxRational.h"
#include "SVxVideoResolution.h"
#include "VxStringHash.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

class CVxAppFxDesc;
class CVxAppFxInstance;
class CVxAssetPackageManager;
class CVxProjObject;
class CVxStreamingContext;
class IVxAVFileExtraInfo;

// The context's companion that the timeline model and the asset packages share: the asset package
// manager, the application effects by display name, the checks of new timeline settings, the
// built-in default descriptions, registered font files and the model's default durations and
// transition names. The context makes it on first need and deletes it when it goes. Threads: GUI
// thread only; nothing here is locked.
class CVxStreamingContextResources : public IVxProjContextResources {
public:
    static constexpr std::int64_t kDefaultTransitionDuration = 1000000; // microseconds
    static constexpr std::int64_t kDefaultImageDuration = 4000000;

    // Builds the effect registries, then the asset package manager.
    explicit CVxStreamingContextResources(CVxStreamingContext* context);
    ~CVxStreamingContextResources();
    CVxStreamingContextResources(const CVxStreamingContextResources&) = delete;
    CVxStreamingContextResources& operator=(const CVxStreamingContextResources&) = delete;

    CVxStreamingContext* context() const { return m_context; }
    // Never null.
    CVxAssetPackageManager* assetPackageManager() const override { return m_assetPackageManager.get(); }

    // A new instance of the named effect, made for this context (package ids are looked up in its
    // manager); null for a null name, or after "Unknown video AppFx name <name>".
    CVxRefPtr<CVxAppFxInstance> createVideoAppFx(const CVxByteArray& name) override;
    // The same over the audio effects ("Unknown audio AppFx name <name>").
    CVxRefPtr<CVxAppFxInstance> createAudioAppFx(const CVxByteArray& name) override;
    // Owned by this object; null when the name is not registered.
    const CVxAppFxDesc* findVideoAppFxDesc(const CVxByteArray& name) const override;

    // The settings of a new timeline, in the order of their error records (each check that fails
    // logs and answers false): size as in checkVideoSize, then the frame rate (1 to 60 per
    // second), the sample rate (16000 to 128000), the channel count (1 or 2) and the sample
    // format (0 to 9). A null context means the owning one; its flags set the pixel limit.
    bool checkTimelineSettings(const CVxStreamingContext* context, const SVxVideoResolution& video,
        const SVxRational& frameRate, const SVxAudioResolution& audio) const;
    // Zero sizes, sizes not aligned (width to 4, height to 2; skipped on request) and sizes above
    // the context's pixel limit fail with their error record.
    bool checkVideoSize(const CVxStreamingContext* context, int width, int height, bool skipAlignment) const;

    // The built-in storyboard texts, read from the resource bundles on first need and cached; a
    // document that cannot be read gives an empty text and is tried again at the next call.
    CVxString getDefaultCaptionDesc() override;
    CVxString getDefaultCaptionContextDesc() override;
    CVxString getThemeEndingDesc() override;
    // Chooses between the fading and the plain default caption; drops the cached one.
    void setDefaultCaptionFade(bool fade);

    // Registers the font file once and answers its first family; empty when it cannot be
    // registered or names no family. ":/" paths are read from the resource bundles.
    CVxString getFontFamily(const CVxString& path) override;

    // The context's cached media information (probe flags 0).
    bool getAVFileInfo(const CVxString& path, SVxAVFileInfo* out) const;
    bool getAVFileExtraInfo(const CVxString& path, bool needKeyframeTable, IVxAVFileExtraInfo** out) const;

    // The model tells of each detached object; the context's callback hears of it.
    void onObjectDetached(CVxProjObject* object) const;

    // What the timeline model asks of the context (CVxStreamingContextResources_model.cpp).
    IVxProjTimelineHost* timelineHost() override;
    bool getAVFileInfo(const CVxString& path, SVxProjMediaInfo* out) override;
    bool getEngineFileInfo(const CVxString& path, SVxAVFileInfo* out) override { return getAVFileInfo(path, out); }
    bool getEngineFileExtraInfo(const CVxString& path, bool refresh, IVxAVFileExtraInfo** out) override
    {
        return getAVFileExtraInfo(path, refresh, out);
    }
    std::int32_t getGopSize(const CVxString& path) override;
    void onProjectObjectDetached(CVxProjObject* object) override { onObjectDetached(object); }

    std::int64_t getDefaultTransitionDuration() const override { return kDefaultTransitionDuration; }
    CVxByteArray getDefaultVideoTransitionName() const override { return CVxByteArray("Fade"); }
    CVxByteArray getDefaultAudioTransitionName() const override { return m_defaultAudioTransitionName; }
    std::int64_t getDefaultImageDuration() const override { return m_defaultImageDuration; }

private:
    using AppFxRegistry = std::unordered_map<CVxByteArray, std::unique_ptr<CVxAppFxDesc>>;
    struct SFontEntry {
        CVxString family;
        int id;
    };

    void buildAppFxRegistries();
    CVxString cachedDocument(CVxString* cache, const char* path);

    CVxStreamingContext* const m_context;
    AppFxRegistry m_videoAppFx;
    AppFxRegistry m_audioAppFx;
    std::unordered_map<CVxString, SFontEntry> m_fonts;
    bool m_captionFade = true;
    CVxString m_defaultCaptionDesc;
    CVxString m_defaultCaptionContextDesc;
    CVxString m_themeEndingDesc;
    const CVxByteArray m_defaultAudioTransitionName { "Audio Fading" };
    const std::int64_t m_defaultImageDuration = kDefaultImageDuration;
    // Last, so that it is made after the registries that its packages look effects up in, and
    // goes before them.
    // Declared first, so that it outlives the manager that calls it.
    CVxTemplateXmlGenerator m_templateXmlGenerator;
    std::unique_ptr<CVxAssetPackageManager> m_assetPackageManager;
};
