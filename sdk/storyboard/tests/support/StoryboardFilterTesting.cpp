/*
 * Stands in for the allocator, resource manager, effects and filters around a storyboard filter,
 * and notes what they are asked. An allocator or effect keeps its record in its own public fields,
 * while the recording filters, which the factory creates, share one static call list and one
 * static table of behaviours looked up by filter name. A test therefore constructs
 * CRecordingFilterRegistrations first, which empties both, then sets behaviours, runs the code and
 * reads the calls. No double here draws anything: render calls are noted and answered with a
 * preset result.
 */
#include "StoryboardFilterTesting.h"

#include "CVxStoryboardEffectInstanceContext.h"
#include "VxPixelFormat.h"

VxResult CTestFrameAllocator::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxVideoFrameAllocator))
        return VxGetInterface(static_cast<IVxVideoFrameAllocator*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

// The request is noted before the failure switch is looked at, so made counts refused requests
// too. On failure the caller gets null in out.
VxResult CTestFrameAllocator::AllocateVideoFrame(int pixelFormat, const SVxImagePosition& imagePosition,
    const SVxRational& pixelAspectRatio, const SVxRational& proxyScale, int displayRotation, IVxVideoFrame** out)
{
    *out = nullptr;
    STestFrameShape shape;
    shape.pixelFormat = pixelFormat;
    shape.imagePosition = imagePosition;
    shape.pixelAspectRatio = pixelAspectRatio;
    shape.proxyScale = proxyScale;
    shape.displayRotation = displayRotation;
    made.push_back(shape);
    if (fails)
        return VxResultFailure;
    CVxComPtr<IVxVideoFrame> frame = CTestVideoFrame::create(shape);
    // This reference is the caller's; the local pointer gives its own back on return.
    frame->AddRef();
    *out = frame.get();
    return VxResultSuccess;
}

CVxComPtr<CRecordingEffect> CRecordingEffect::Create(
    const char* name, IVxVideoEffectResourceManager* resourceManager, SRecordingEffectShape shape)
{
    STestEffectShape descriptorShape;
    // An effect made without a manager must say so in its flags: the default VxVideoEffectGpu
    // becomes VxVideoEffectGpu | VxVideoEffectNoResourceManager.
    descriptorShape.flags = resourceManager ? shape.flags : shape.flags | VxVideoEffectNoResourceManager;
    descriptorShape.maxInputCount = shape.maxInputs;
    descriptorShape.declare = shape.declare;
    descriptorShape.hasContexts = shape.hasContexts;
    const CVxComPtr<CTestEffectDescriptor> descriptor = CTestEffectDescriptor::create(name, descriptorShape);
    return Create(descriptor.get(), resourceManager);
}

CVxComPtr<CRecordingEffect> CRecordingEffect::Create(
    IVxEffectDescriptor* descriptor, IVxVideoEffectResourceManager* resourceManager)
{
    CVxComPtr<CRecordingEffect> effect(new CRecordingEffect);
    effect->InitEffect(descriptor, resourceManager, 0);
    return effect;
}

void CRecordingEffect::GetSupportedInputPixelFormats(std::uint32_t, std::vector<std::int32_t>* out)
{
    *out = { VxPixelFormatTextureRGBA8, VxPixelFormatTextureRGBA16F };
}

// Runs before the answer is given, so calls that then fail or decline are listed as well. Settings
// and frames are retained, but the context is a bare pointer: compare it, and don't follow it once
// its owner may have dropped it.
void CRecordingEffect::record(const char* operation, IVxVideoFrame* const* inputs, std::uint32_t count,
    IVxVideoFrame* output, IVxEffectSettings* settings, IVxEffectContext* context)
{
    SRecordedEffectCall call;
    call.operation = operation;
    call.settings = VxComRetain(settings);
    call.context = context;
    // inputs may be null, as GetOutputGeometry passes it; the list then stays empty.
    for (std::uint32_t i = 0; inputs && i < count; ++i)
        call.inputs.push_back(VxComRetain(inputs[i]));
    call.output = VxComRetain(output);
    calls.push_back(std::move(call));
}

// The pass index is 0 whatever the answer, so a pass-through hands on the first input.
bool CRecordingEffect::IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t, std::uint32_t* passIndex)
{
    record("identity", inputs, count, nullptr, settings, context);
    *passIndex = 0;
    return passThrough;
}

// Only the position can be preset; pixel aspect ratio and proxy scale come from the first input.
// inputs must hold at least one entry, even when outputPosition is set. Only geometries arrive
// here, so the record has no frames.
VxResult CRecordingEffect::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t, const SVxDefaultGeometry*, SVxImagePosition* position,
    SVxRational* pixelAspectRatio, SVxRational* proxyScale)
{
    record("geometry", nullptr, 0, nullptr, settings, context);
    *position = outputPosition ? *outputPosition : inputs.front().imagePosition;
    *pixelAspectRatio = inputs.front().pixelAspectRatio;
    *proxyScale = inputs.front().proxyScale;
    return VxResultSuccess;
}

// The output frame is left as it came; renderResult alone decides success, so a test can make a
// chain fail at this effect.
VxResult CRecordingEffect::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t)
{
    record("render", inputs, count, output, settings, context);
    return renderResult;
}

CStoryboardTestResourceManager::CStoryboardTestResourceManager()
    : allocator(new CTestFrameAllocator)
{
}

VxResult CStoryboardTestResourceManager::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxVideoEffectResourceManager))
        return VxGetInterface(static_cast<IVxVideoEffectResourceManager*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

// Hands out the same allocator on every call, with a reference for the caller, so its made list
// gathers the requests of all users of this manager.
VxResult CStoryboardTestResourceManager::GetGpuFrameAllocator(IVxVideoFrameAllocator** out)
{
    allocator->AddRef();
    *out = allocator.get();
    return VxResultSuccess;
}

// A missing allocator is answered with null in out as well as VxResultNotFound.
VxResult CStoryboardTestResourceManager::GetAltGpuFrameAllocator(IVxVideoFrameAllocator** out)
{
    *out = alternativeAllocator.get();
    if (!*out)
        return VxResultNotFound;
    (*out)->AddRef();
    return VxResultSuccess;
}

// Shared by the getters for the resizer, transform and compositor. An effect the test has not put
// in reads as VxResultNotFound with a null out; otherwise the caller owns one reference.
VxResult CStoryboardTestResourceManager::give(const CVxComPtr<CRecordingEffect>& effect, IVxVideoEffect** out)
{
    *out = nullptr;
    if (!effect)
        return VxResultNotFound;
    *out = effect->effect();
    (*out)->AddRef();
    return VxResultSuccess;
}

// Built on first use and kept until the program ends. The frames in its entries stay alive until
// the list is cleared.
std::vector<SRecordedFilterCall>& CRecordingFilter::Calls()
{
    static std::vector<SRecordedFilterCall> calls;
    return calls;
}

std::map<std::string, SRecordingFilterBehaviour>& CRecordingFilter::Behaviours()
{
    static std::map<std::string, SRecordingFilterBehaviour> behaviours;
    return behaviours;
}

// An identity check and then a render on a filter "a" give { "a:identity", "a:render" }; a second
// take straight after gives an empty list. Clearing also drops the held frames, so look at Calls()
// first if a test needs them.
std::vector<std::string> CRecordingFilter::TakeCalls()
{
    std::vector<std::string> taken;
    for (const SRecordedFilterCall& call : Calls())
        taken.push_back(call.filter + ":" + call.operation);
    Calls().clear();
    return taken;
}

std::unique_ptr<CVxStoryboardBaseFilter> CRecordingFilter::Create(
    const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
{
    return std::make_unique<CRecordingFilter>(definition, resourceManager);
}

// Looked up at each call, so a test can change the entry between calls. A name without an entry
// gets a default one here: it initialises, is not an identity, renders, and keeps the base
// geometry.
const SRecordingFilterBehaviour& CRecordingFilter::behaviour() const
{
    return Behaviours()[definition()->name().toStdString()];
}

// info must not be null. It is copied, so later changes by the caller don't reach the record; the
// resource folder is likewise the one set at the time of the call.
void CRecordingFilter::record(
    const char* operation, const SVxStoryboardFilterRenderInfo* info, IVxVideoFrame* input, IVxVideoFrame* output)
{
    SRecordedFilterCall call;
    call.filter = definition()->name().toStdString();
    call.operation = operation;
    call.time = info->time;
    call.folder = resourceFolder().folder.toStdString();
    call.input = VxComRetain(input);
    call.output = VxComRetain(output);
    call.info = *info;
    Calls().push_back(call);
}

// Leaves no entry in the call list, unlike the other overrides.
bool CRecordingFilter::InitResources()
{
    return behaviour().initSucceeds;
}

// There is no render info here and record() reads through it, so the entry is filled by hand; its
// time stays 0 and its folder and frames stay empty.
void CRecordingFilter::PrepareResources()
{
    SRecordedFilterCall call;
    call.filter = definition()->name().toStdString();
    call.operation = "prepare";
    Calls().push_back(call);
}

void CRecordingFilter::ReleaseCachedResources()
{
    SRecordedFilterCall call;
    call.filter = definition()->name().toStdString();
    call.operation = "release";
    Calls().push_back(call);
}

bool CRecordingFilter::IsIdentity(
    CVxStoryboardEffectInstanceContext*, const SVxStoryboardFilterRenderInfo* info, IVxVideoFrame* input)
{
    record("identity", info, input, nullptr);
    return behaviour().identity;
}

bool CRecordingFilter::Render(CVxStoryboardEffectInstanceContext*, IVxVideoFrame* input,
    const SVxStoryboardFilterRenderInfo* info, IVxVideoFrame* output)
{
    record("render", info, input, output);
    return behaviour().renders;
}

// A preset failure is still recorded, and returns before any of the results is written.
bool CRecordingFilter::CalcOutputGeometry(CVxStoryboardEffectInstanceContext* ctx,
    const SVxStoryboardFilterRenderInfo* info, SVxImagePosition* position, SVxRational* aspect, SVxRational* proxyScale)
{
    record("geometry", info, nullptr, nullptr);
    const SRecordingFilterBehaviour& wanted = behaviour();
    if (wanted.geometryFails)
        return false;
    // The base fills in all the results first; the preset position must come after it or it would
    // be overwritten.
    CVxStoryboardBaseFilter::CalcOutputGeometry(ctx, info, position, aspect, proxyScale);
    if (wanted.outputPosition)
        *position = *wanted.outputPosition;
    return true;
}

// Clears before registering, so behaviours set before this object exists are lost.
CRecordingFilterRegistrations::CRecordingFilterRegistrations(std::initializer_list<const char*> names)
{
    CRecordingFilter::Calls().clear();
    CRecordingFilter::Behaviours().clear();
    for (const char* name : names)
        m_registrations.push_back(std::make_unique<CVxStoryboardFilterRegistration>(name, CRecordingFilter::Create));
}

// Empties the shared state for the next test and lets go of its frames. The registrations
// themselves end just after this body, when the member vector is destroyed.
CRecordingFilterRegistrations::~CRecordingFilterRegistrations()
{
    CRecordingFilter::Calls().clear();
    CRecordingFilter::Behaviours().clear();
}

CVxComPtr<IVxVideoFrame> TestFrame(unsigned width, unsigned height, SVxRational aspect)
{
    STestFrameShape shape;
    shape.imagePosition = { width, height, 0, 0 };
    shape.pixelAspectRatio = aspect;
    return CTestVideoFrame::create(shape);
}

STestEffectShape EffectShape(std::uint32_t flags, bool hasContexts)
{
    STestEffectShape shape;
    shape.flags = flags;
    shape.hasContexts = hasContexts;
    return shape;
}
