#pragma once

#include "CVxEffectBinding.h"
#include "CVxInnerInterface.h"
#include "CVxLightUnknown.h"
#include "IVxVideoEffect.h"

#include <unordered_map>

// The base of every video effect. It implements IVxVideoEffect once: each operation checks the
// frames and arguments against the effect's flag word and input formats, logs what it refuses with
// the effect's name, initialises the renderer lazily and only then calls the hook of the same name,
// which the effect overrides. The interface is an inner object (videoEffect()), so that the hooks
// keep the operations' names; QueryInterface with IID_IVxVideoEffect answers it.
//
// An effect lives on the rendering thread of its resource manager and is used only there.
class CVxBaseVideoEffect : public CVxLightUnknown {
public:
    // IID_IVxVideoEffect, then CVxLightUnknown's.
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    // Called once by the effect's creator: keeps a reference to the descriptor and to the resource
    // manager (null only for effects with VxVideoEffectNoResourceManager), copies the descriptor's
    // info and asks for the supported formats of every input.
    void InitEffect(
        IVxEffectDescriptor* descriptor, IVxVideoEffectResourceManager* resourceManager, std::int32_t creationFlag);

    // The effect's interface, without a new reference.
    IVxVideoEffect* videoEffect() { return &m_interface; }

    // The output that covers every input with a width, for effects that lay their inputs over each
    // other (transitions): the union of their display rectangles. With useReference the pixel aspect
    // ratio and proxy scale are the reference's, else those of the first such input; with none, a
    // 1 x 1 output at the origin with the reference's.
    static VxResult GetUnionOutputGeometry(const std::vector<SVxInputGeometry>& inputs,
        const SVxDefaultGeometry& reference, bool useReference, SVxImagePosition* position,
        SVxRational* pixelAspectRatio, SVxRational* proxyScale);

protected:
    CVxBaseVideoEffect();
    ~CVxBaseVideoEffect() override;

    const CVxByteArray& name() const { return m_binding.info().name; }
    std::uint32_t flags() const { return m_binding.info().flags; }
    IVxEffectDescriptor* descriptor() const { return m_binding.descriptor(); }
    IVxVideoEffectResourceManager* resourceManager() const { return m_resourceManager.get(); }
    // The integer given to the creator, which the base does not interpret.
    std::uint8_t creationFlag() const { return m_creationFlag; }

    // The count within the input range and no null entry unless the flags allow it.
    VxResult CheckInputFrames(IVxVideoFrame* const* inputs, std::uint32_t count) const;
    // Everything Render needs: the output, the count, and every input's format, memory location,
    // position, aspect ratio, proxy scale and rotation as the flags ask, then settings and context.
    VxResult CheckRenderFrames(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context);

    // Hooks, called after the interface's checks.
    virtual bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex);
    virtual void GetSupportedInputPixelFormats(std::uint32_t inputIndex, std::vector<std::int32_t>* out) = 0;
    // The base takes the first input with a size, else the default's size centred on the origin.
    virtual VxResult GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale);
    // The base takes the format of the first present input, -1 when there is none.
    virtual std::int32_t GetOutputPixelFormat(
        IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings, std::int32_t renderFlags);
    virtual void SetResourceCacheLimit(std::uint32_t limit);
    virtual void PrepareResources();
    virtual void PrepareRenderObjects();
    virtual void InitEffectContext(IVxEffectContext* context, IVxEffectSettings* settings, void* value, bool flag);
    virtual VxResult LoadContextResources(IVxEffectContext* context, IVxEffectSettings* settings, void* value);
    virtual VxResult InitRenderer();
    virtual void ReleaseRenderer();
    virtual VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags)
        = 0;
    virtual void SetRenderHint(std::int32_t hint);
    // The base does nothing before and after a frame.
    virtual void PreRender(IVxEffectSettings* settings, IVxEffectContext* context);
    virtual void PostRender(IVxEffectSettings* settings, IVxEffectContext* context);
    // False: inputs and output must lie in the memory the flags name.
    virtual bool AcceptsMixedMemoryLocations(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output);
    // False: inputs must have the output's display rotation.
    virtual bool AcceptsRotatedInputs();
    virtual void ReleaseCachedResources();
    virtual bool ShouldPrepareSubEffect(const CVxByteArray& name);

    // Interface operations that the base answers itself; an effect that binds contexts to its own
    // per-thread state replaces them.
    virtual VxResult AttachContext(std::int32_t value, IVxEffectContext* context);
    virtual VxResult DetachContext(std::int32_t value, IVxEffectContext* context);
    virtual void ServiceContexts();

private:
    // IVxVideoEffect over the effect: the checks, then the hooks.
    class CInterface : public CVxInnerInterface<IVxVideoEffect> {
    public:
        explicit CInterface(CVxBaseVideoEffect& effect)
            : CVxInnerInterface(effect)
            , m_effect(effect)
        {
        }

        VxResult GetEffectDescriptor(IVxEffectDescriptor** out) override;
        VxResult GetEffectInfo(SVxEffectInfo* out) override;
        VxResult GetResourceManager(IVxVideoEffectResourceManager** out) override;
        VxResult CreateEffectSettings(IVxEffectSettings** out) override;
        VxResult CreateEffectContext(bool creationFlag, IVxEffectContext** out) override;
        bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
            IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
        void GetSupportedInputPixelFormats(std::uint32_t inputIndex, std::vector<std::int32_t>* out) override;
        VxResult QueryOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
            IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
            SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override;
        VxResult GetOutputGeometry(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
            IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
            SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override;
        std::int32_t GetOutputPixelFormat(IVxVideoFrame* const* inputs, std::uint32_t count,
            IVxEffectSettings* settings, std::int32_t renderFlags) override;
        void SetResourceCacheLimit(std::uint32_t limit) override;
        void PrepareResources() override;
        void InitEffectContext(IVxEffectContext* context, IVxEffectSettings* settings, void* value, bool flag) override;
        VxResult LoadContextResources(IVxEffectContext* context, IVxEffectSettings* settings, void* value) override;
        VxResult AttachContext(std::int32_t value, IVxEffectContext* context) override;
        void SetRenderHint(std::int32_t hint) override;
        VxResult DetachContext(std::int32_t value, IVxEffectContext* context) override;
        void PreRender(IVxEffectSettings* settings, IVxEffectContext* context) override;
        void PostRender(IVxEffectSettings* settings, IVxEffectContext* context) override;
        VxResult Render(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
            IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;
        void ReleaseCachedResources() override;
        void ReleaseRenderer() override;
        void ServiceContexts() override;
        void SetSubEffect(const CVxByteArray& name, IVxVideoEffect* effect) override;
        void GetSubEffect(const CVxByteArray& name, IVxVideoEffect** out) override;

    private:
        CVxBaseVideoEffect& m_effect;
    };

    // Initialises the renderer unless it is; false (logged) when InitRenderer fails.
    VxResult ensureRenderer();
    bool settingsMissing(IVxEffectSettings* settings) const;
    bool contextMissing(IVxEffectContext* context) const;
    bool pixelFormatSupported(std::uint32_t inputIndex, std::int32_t pixelFormat) const;
    // Logs "The <index>th input frame<text><name>" as an error.
    void logInputError(std::uint32_t index, const char* text) const;

    CInterface m_interface;
    CVxEffectBinding m_binding;
    CVxComPtr<IVxVideoEffectResourceManager> m_resourceManager;
    std::vector<std::vector<std::int32_t>> m_inputPixelFormats;
    std::uint8_t m_creationFlag = 0;
    bool m_rendererInitialized = false;
    std::unordered_map<CVxByteArray, CVxComPtr<IVxVideoEffect>> m_subEffects;
};
