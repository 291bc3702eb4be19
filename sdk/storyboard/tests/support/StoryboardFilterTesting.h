#pragma once

// Test doubles of what the storyboard filters run on: frames without pixels from a counting
// allocator, a resource manager whose internal effects the test chooses, effects that record their
// calls, and filters that record theirs (registered in the factory in place of the real classes).

#include "CTestEffectDescriptor.h"
#include "CTestVideoFrame.h"
#include "CVxBaseVideoEffect.h"
#include "CVxStoryboardBaseFilter.h"
#include "CVxStoryboardEffectInstanceContext.h"
#include "IVxVideoFrameAllocator.h"
#include "VxStoryboardFilterFactory.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Makes test frames of the shape asked for and remembers what it was asked.
class CTestFrameAllocator : public CVxLightUnknown, public IVxVideoFrameAllocator {
public:
    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    VxResult AllocateVideoFrame(int pixelFormat, const SVxImagePosition& imagePosition,
        const SVxRational& pixelAspectRatio, const SVxRational& proxyScale, int displayRotation,
        IVxVideoFrame** out) override;
    VxResult Cleanup() override { return VxResultSuccess; }
    VxResult Shutdown() override { return VxResultSuccess; }
    void PrintDebugInfo() override { }

    std::vector<STestFrameShape> made;
    bool fails = false;

private:
    ~CTestFrameAllocator() override = default;
};

// The calls an effect received.
struct SRecordedEffectCall {
    std::string operation; // "identity", "geometry" or "render"
    CVxComPtr<IVxEffectSettings> settings;
    IVxEffectContext* context = nullptr;
    // Held, so that a test can look at frames the chain let go.
    std::vector<CVxComPtr<IVxVideoFrame>> inputs;
    CVxComPtr<IVxVideoFrame> output;
};

// The descriptor of a recording effect.
struct SRecordingEffectShape {
    std::uint32_t flags = VxVideoEffectGpu;
    std::function<void(CTestEffectDescriptor&)> declare;
    bool hasContexts = false;
    std::int32_t maxInputs = 1;
};

// An effect on a test descriptor of the name that records its calls and answers as told. The
// resource manager's own internal effects are made without one, which would hold them in a cycle.
class CRecordingEffect : public CVxBaseVideoEffect {
public:
    static CVxComPtr<CRecordingEffect> Create(
        const char* name, IVxVideoEffectResourceManager* resourceManager, SRecordingEffectShape shape = {});
    // Over a descriptor of the test's own.
    static CVxComPtr<CRecordingEffect> Create(
        IVxEffectDescriptor* descriptor, IVxVideoEffectResourceManager* resourceManager);

    IVxVideoEffect* effect() { return videoEffect(); }

    std::vector<SRecordedEffectCall> calls;
    VxResult renderResult = VxResultSuccess;
    bool passThrough = false;
    std::optional<SVxImagePosition> outputPosition; // the geometry answer; the input's otherwise

protected:
    void GetSupportedInputPixelFormats(std::uint32_t inputIndex, std::vector<std::int32_t>* out) override;
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;
    bool AcceptsRotatedInputs() override { return true; }

private:
    void record(const char* operation, IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context);
};

// A resource manager with a counting frame allocator (and an alternative one), and the internal
// effects the test puts in.
class CStoryboardTestResourceManager : public CVxLightUnknown, public IVxVideoEffectResourceManager {
public:
    CStoryboardTestResourceManager();

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    VxResult GetHostFrameAllocator(IVxVideoFrameAllocator**) override { return VxResultNotImplemented; }
    VxResult GetGpuFrameAllocator(IVxVideoFrameAllocator** out) override;
    VxResult GetAltGpuFrameAllocator(IVxVideoFrameAllocator** out) override;
    VxResult GetHostGpuCopier(IVxVideoEffect**) override { return VxResultNotImplemented; }
    VxResult GetHostCopier(IVxVideoEffect**) override { return VxResultNotImplemented; }
    VxResult GetGpuResizer(IVxVideoEffect** out) override { return give(resizer, out); }
    VxResult GetGpuTransform2D(IVxVideoEffect** out) override { return give(transform2D, out); }
    VxResult GetSetAlpha(IVxVideoEffect**) override { return VxResultNotImplemented; }
    VxResult GetFastBlur(IVxVideoEffect**) override { return VxResultNotImplemented; }
    VxResult GetGaussianBlur(IVxVideoEffect**) override { return VxResultNotImplemented; }
    VxResult GetGpuCompositor(IVxVideoEffect** out) override { return give(compositor, out); }
    CVxParallelRunner* GetParallelRunner() override { return nullptr; }
    const SVxSystemInfo* GetSystemInfo() override { return nullptr; }
    CVxCafCacheManagerBase* GetCafCacheManager(bool) override { return nullptr; }
    CVxSharedDrawPrograms* GetDrawingPrograms() override { return nullptr; }
    void ReleaseCachedResources() override { }
    void Cleanup() override { }

    CVxComPtr<CTestFrameAllocator> allocator;
    CVxComPtr<CTestFrameAllocator> alternativeAllocator; // null unless the test makes one
    CVxComPtr<CRecordingEffect> resizer;
    CVxComPtr<CRecordingEffect> transform2D;
    CVxComPtr<CRecordingEffect> compositor;

private:
    ~CStoryboardTestResourceManager() override = default;
    static VxResult give(const CVxComPtr<CRecordingEffect>& effect, IVxVideoEffect** out);
};

// One call a recording filter received.
struct SRecordedFilterCall {
    std::string filter;
    std::string operation; // "identity", "geometry" or "render"
    double time = 0;
    std::string folder;
    CVxComPtr<IVxVideoFrame> input;
    CVxComPtr<IVxVideoFrame> output;
    SVxStoryboardFilterRenderInfo info;
};

// What a recording filter of a name does.
struct SRecordingFilterBehaviour {
    bool initSucceeds = true;
    bool identity = false;
    bool renders = true;
    bool geometryFails = false;
    std::optional<SVxImagePosition> outputPosition; // the geometry answer; the input's otherwise
};

// A filter that records its calls into one list shared by all of them and behaves as its name's
// entry says.
class CRecordingFilter : public CVxStoryboardBaseFilter {
public:
    using CVxStoryboardBaseFilter::CVxStoryboardBaseFilter;

    static std::vector<SRecordedFilterCall>& Calls();
    static std::map<std::string, SRecordingFilterBehaviour>& Behaviours();
    // The calls' "filter:operation" in order, then the list emptied.
    static std::vector<std::string> TakeCalls();
    static std::unique_ptr<CVxStoryboardBaseFilter> Create(
        const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager);

    bool InitResources() override;
    void PrepareResources() override;
    void ReleaseCachedResources() override;
    bool IsIdentity(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxVideoFrame* input) override;
    bool Render(CVxStoryboardEffectInstanceContext* ctx, IVxVideoFrame* input,
        const SVxStoryboardFilterRenderInfo* info, IVxVideoFrame* output) override;
    bool CalcOutputGeometry(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        SVxImagePosition* position, SVxRational* aspect, SVxRational* proxyScale) override;

private:
    const SRecordingFilterBehaviour& behaviour() const;
    void record(
        const char* operation, const SVxStoryboardFilterRenderInfo* info, IVxVideoFrame* input, IVxVideoFrame* output);
};

// Recording filters in the factory's places of the names while it exists; the calls and
// behaviours start empty.
class CRecordingFilterRegistrations {
public:
    explicit CRecordingFilterRegistrations(std::initializer_list<const char*> names);
    ~CRecordingFilterRegistrations();

private:
    std::vector<std::unique_ptr<CVxStoryboardFilterRegistration>> m_registrations;
};

// A test descriptor's shape with the flags, making contexts when asked for them or not.
STestEffectShape EffectShape(std::uint32_t flags, bool hasContexts = true);

// A GPU RGBA8 test frame of that size.
CVxComPtr<IVxVideoFrame> TestFrame(unsigned width, unsigned height, SVxRational aspect = { 1, 1 });
