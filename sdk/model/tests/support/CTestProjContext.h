#pragma once

// Test-only stand-in for the streaming context and its resources: real effect descriptors from the
// registries, real probes of files made at test time, and a record of what the model asked.

#include "CVxAppFxDesc.h"
#include "CVxAppFxInstance.h"
#include "IVxProjContextResources.h"
#include "IVxProjTimelineHost.h"
#include "SVxProjMediaInfo.h"
#include "VxCreateProjTimeline.h"

#include <memory>
#include <unordered_map>
#include <vector>

class CTestProjContext : public IVxProjTimelineHost, public IVxProjContextResources {
public:
    explicit CTestProjContext(std::uint32_t flags = 0x22004)
        : m_flags(flags)
    {
    }

    // A 1280 x 720, 25 fps, 48 kHz stereo timeline of this context.
    CVxRefPtr<CVxProjTimeline> makeTimeline(std::int32_t timelineFlags = 4);

    std::vector<CVxProjTimeline*> released;
    std::vector<CVxProjObject*> detached;
    // Effect contexts handed over for release; like a context without an engine, it leaves
    // their release to the caller.
    std::vector<IVxEffectContext*> handedContexts;

    void releaseEngineTimeline(CVxProjTimeline* timeline) override { released.push_back(timeline); }
    bool releaseEffectContext(IVxEffectContext* context) override
    {
        handedContexts.push_back(context);
        return false;
    }
    IVxProjContextResources* contextResources() override { return this; }
    std::uint32_t contextFlags() const override { return m_flags; }

    IVxProjTimelineHost* timelineHost() override { return this; }
    CVxRefPtr<CVxAppFxInstance> createVideoAppFx(const CVxByteArray& name) override;
    CVxRefPtr<CVxAppFxInstance> createAudioAppFx(const CVxByteArray& name) override;
    const CVxAppFxDesc* findVideoAppFxDesc(const CVxByteArray& name) const override;
    bool getAVFileInfo(const CVxString& path, SVxProjMediaInfo* out) override;
    CVxByteArray getDefaultVideoTransitionName() const override { return "Fade"; }
    CVxByteArray getDefaultAudioTransitionName() const override { return "Audio Fading"; }
    std::int64_t getDefaultTransitionDuration() const override { return 1000000; }
    std::int64_t getDefaultImageDuration() const override { return 4000000; }
    void onProjectObjectDetached(CVxProjObject* object) override { detached.push_back(object); }
    // The engine's own records never reach the model's tests; the paths asked for do.
    bool getEngineFileInfo(const CVxString& path, SVxAVFileInfo*) override
    {
        engineProbes.push_back(path);
        return false;
    }
    bool getEngineFileExtraInfo(const CVxString& path, bool, IVxAVFileExtraInfo**) override
    {
        engineProbes.push_back(path);
        return false;
    }
    std::int32_t getGopSize(const CVxString& path) override
    {
        engineProbes.push_back(path);
        return gopSize;
    }

    // What the captions read: the default description, the font cache and the installed packages
    // (none unless a test sets them).
    CVxString getDefaultCaptionDesc() override { return defaultCaptionDesc; }
    CVxString getDefaultCaptionContextDesc() override { return defaultCaptionContextDesc; }
    CVxString getThemeEndingDesc() override { return CVxString::fromLatin1("<storyboard/>"); }
    CVxString getFontFamily(const CVxString& path) override { return path.isEmpty() ? CVxString() : fontFamily; }
    CVxAssetPackageManager* assetPackageManager() const override { return packages; }

    std::vector<CVxString> engineProbes;
    std::int32_t gopSize = -1;
    CVxString defaultCaptionDesc = CVxString::fromLatin1(
        "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><textTrack source=\"\" height=\"72\" "
        "color=\"1,1,1,1\" clipStart=\"0\" clipDuration=\"4000\"/></storyboard>");
    CVxString defaultCaptionContextDesc;
    CVxString fontFamily = CVxString::fromLatin1("Test Family");
    CVxAssetPackageManager* packages = nullptr;

private:
    CVxRefPtr<CVxAppFxInstance> createInstance(const CVxByteArray& name, bool video);
    // Made on first use, the registries' own; null for a name they lack.
    const CVxAppFxDesc* descriptorOf(const CVxByteArray& name, bool video) const;

    const std::uint32_t m_flags;
    mutable std::unordered_map<CVxByteArray, std::unique_ptr<CVxAppFxDesc>> m_descriptors;
};
