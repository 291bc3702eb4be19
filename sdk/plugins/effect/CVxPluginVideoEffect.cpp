/*
 * Runs a plug-in instance as a GPU effect: the instance comes out of the effect context, its pins
 * receive the frames lent by the foreign-GL scope, and actions are issued on it. A render checks
 * the render context, plug-in kind and input count, opens the scope, attaches the frames, issues
 * InitInstance if it is still due and then Render, and detaches the pins. The instance's
 * initialised flag ties the early initialisation to the render path. The pass-through query is
 * issued outside a scope and does not initialise the instance.
 */
#include "CVxPluginVideoEffect_p.h"

#include "CPluxVideoFrame.h"
#include "CVxMessageLogger.h"
#include "CVxOglTextureAccessScope.h"
#include "CVxPluginActionTime_p.h"
#include "VxPluginEffectInstanceOf.h"
#include "VxPluxHostSuites.h"

namespace {

bool pluginEffectIsTransition(const CPluxVideoEffectInstance* instance)
{
    return instance->descriptor()->kind() == kPluxEffectTransition;
}

// The flag is set only on success, so a failed InitInstance is tried again at the next call. Both
// callers hold a GL access scope when they come here.
bool initPluginEffectInstance(CPluxVideoEffectInstance* instance)
{
    if (instance->isInitialized())
        return true;
    if (instance->issueAction(kPluxActionInitInstance) != kPluxResultOk) {
        CVxMessageLogger().error("Failed to issue InitInstance action to effect instance!");
        return false;
    }
    instance->setInitialized(true);
    return true;
}

// The descriptor's wish for the rows of its inputs: 1 bottom-up, 2 top-down, else none.
int pluginEffectInputOrientation(CPluxVideoEffectInstance* instance)
{
    std::int32_t orientation = 0;
    pluxGetIntProperty(instance->descriptor()->properties()->handle(), kPluxPropInputOrientation, 0, &orientation);
    return orientation == VxOglTextureBottomUp || orientation == VxOglTextureTopDown ? orientation
                                                                                     : VxOglTextureAnyOrientation;
}

// The order is that of the framework's inputs: for a transition, input 0 goes to SourceFrom and
// input 1 to SourceTo. IsPassThrough reports positions in this list.
std::vector<const char*> pluginEffectInputPins(const CPluxVideoEffectInstance* instance)
{
    if (pluginEffectIsTransition(instance))
        return { "SourceFrom", "SourceTo" };
    return { "Source" };
}

} // namespace

CVxPluginVideoEffect::~CVxPluginVideoEffect() = default;

bool CVxPluginVideoEffect::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t, std::uint32_t* passIndex)
{
    const CVxRefPtr<CPluxVideoEffectInstance> instance = VxPluginEffectInstanceOf(context);
    if (!instance)
        return false;
    std::int32_t result = kPluxResultFailed;
    CPluxPropertySet out;
    {
        // The time scope closes before the answer is read, so the duration is already 0 again by
        // then; the result and the out set are declared outside the block to survive it.
        const CVxPluginActionTime time(instance.get(), settings);
        CPluxPropertySet in;
        in.defineValue(kPluxArgEffectTime, kPluxValueDouble, true, 1, { CVxVariant(time.time()) });
        out.defineValue(kPluxArgPassThroughPin, kPluxValueString, false, 1, { CVxVariant(CVxByteArray("")) });
        result = instance->issueAction(kPluxActionQueryPassThrough, &in, &out);
    }
    CVxVariant pin;
    if (result != kPluxResultOk || out.getValue(kPluxArgPassThroughPin, 0, kPluxValueString, &pin) != kPluxResultOk)
        return false;
    const std::vector<const char*> pins = pluginEffectInputPins(instance.get());
    const CVxByteArray name = pin.toByteArray();
    // For a transition the answer "SourceTo" gives index 1. A name that is no input pin, such as
    // "Output", means no pass-through.
    for (std::uint32_t index = 0; index < pins.size(); ++index) {
        if (name == pins[index]) {
            if (passIndex)
                *passIndex = index;
            return true;
        }
    }
    return false;
}

void CVxPluginVideoEffect::InitEffectContext(IVxEffectContext* context, IVxEffectSettings*, void*, bool)
{
    const CVxRefPtr<CPluxVideoEffectInstance> instance = VxPluginEffectInstanceOf(context);
    if (!instance || instance->isInitialized() || instance->renderContext() != kPluxRenderContextOpenGL)
        return;
    // No frames are lent here. If no scope can be opened, the instance stays uninitialised and the
    // first render issues InitInstance instead.
    if (const auto scope = CVxOglTextureAccessScope::Begin(resourceManager(), nullptr, 0, nullptr, 0))
        initPluginEffectInstance(instance.get());
}

VxResult CVxPluginVideoEffect::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t)
{
    const CVxRefPtr<CPluxVideoEffectInstance> instance = VxPluginEffectInstanceOf(context);
    if (!instance || instance->renderContext() != kPluxRenderContextOpenGL)
        return VxResultFailure;
    const std::int32_t kind = instance->descriptor()->kind();
    if (kind != kPluxEffectFilter && kind != kPluxEffectTransition)
        return VxResultFailure;
    const std::size_t inputCount = pluginEffectInputPins(instance.get()).size();
    // A filter needs one input and a transition two; surplus inputs are ignored.
    if (count < inputCount)
        return VxResultFailure;

    const int orientation = pluginEffectInputOrientation(instance.get());
    std::vector<SVxOglTextureAccessInput> lent;
    for (std::size_t i = 0; i < inputCount; ++i)
        lent.push_back({ orientation, inputs[i] });
    // The scope is given the address of this variable, so it is declared first and outlives the
    // scope. Its value is settled only after the plug-in has drawn.
    int outputRows = VxOglTextureBottomUp;
    const SVxOglTextureAccessOutput written[] = { { &outputRows, output } };
    const auto scope = CVxOglTextureAccessScope::Begin(resourceManager(), lent.data(), lent.size(), written, 1);
    if (!scope)
        return VxResultFailure;
    std::vector<IVxVideoFrame*> lentFrames;
    for (const auto& frame : CVxOglTextureAccessScope::InputFrames(scope.get()))
        lentFrames.push_back(frame.get());
    IVxVideoFrame* lentOutput = CVxOglTextureAccessScope::OutputFrames(scope.get())[0].get();

    bool rendered = false;
    if (AttachFrames(instance.get(), lentFrames, lentOutput)) {
        rendered = IssueRender(instance.get(), settings);
        // AttachFrames succeeds only after finding the Output pin, so this lookup does not give
        // null.
        CPluxVideoEffectPinInstance* outputPin = instance->pinByName(CVxByteArray("Output"));
        if (rendered && outputPin->frame()) {
            std::int32_t upsideDown = 0;
            // The plug-in tells which way up it drew by writing this property on its output frame:
            // nonzero makes the output top-down, 0 bottom-up.
            pluxGetIntProperty(outputPin->frame()->properties()->handle(), kPluxPropFrameUpsideDown, 0, &upsideDown);
            outputRows = upsideDown ? VxOglTextureTopDown : VxOglTextureBottomUp;
        }
        // Checked even when the render failed, and before the pins let go of their frames.
        instance->checkFrameLeaks();
    }
    // Runs after a failed attach too, since AttachFrames may have filled some pins before it found
    // one missing. The pins must drop their frames while the scope that lent them is still open.
    for (const char* pin : pluginEffectInputPins(instance.get())) {
        if (CPluxVideoEffectPinInstance* attached = instance->pinByName(CVxByteArray(pin)))
            attached->setFrame(nullptr);
    }
    if (CPluxVideoEffectPinInstance* attached = instance->pinByName(CVxByteArray("Output")))
        attached->setFrame(nullptr);
    return rendered ? VxResultSuccess : VxResultFailure;
}

bool CVxPluginVideoEffect::AttachFrames(
    CPluxVideoEffectInstance* instance, const std::vector<IVxVideoFrame*>& inputs, IVxVideoFrame* output)
{
    const std::vector<const char*> names = pluginEffectInputPins(instance);
    // Takes one step more than there are inputs: for a transition, steps 0 and 1 attach the inputs
    // and step 2 the output.
    for (std::size_t i = 0; i <= names.size(); ++i) {
        const bool isOutput = i == names.size();
        CPluxVideoEffectPinInstance* pin = instance->pinByName(CVxByteArray(isOutput ? "Output" : names[i]));
        if (!pin)
            return false;
        CVxRefPtr<CPluxVideoFrame> frame(
            new CPluxVideoFrame(pin, isOutput ? output : inputs[i], instance->renderContext()));
        // The pin takes its own count, so the frame outlives the local pointer.
        pin->setFrame(frame.get());
    }
    return true;
}

bool CVxPluginVideoEffect::IssueRender(CPluxVideoEffectInstance* instance, IVxEffectSettings* settings)
{
    // Initialisation comes before the time scope, so InitInstance is issued before this render's
    // time and duration are set.
    if (!initPluginEffectInstance(instance))
        return false;
    const CVxPluginActionTime time(instance, settings);
    CPluxPropertySet in;
    in.defineValue(kPluxArgEffectTime, kPluxValueDouble, true, 1, { CVxVariant(time.time()) });
    if (instance->issueAction(kPluxActionRender, &in) != kPluxResultOk) {
        CVxMessageLogger().error("Failed to issue Render action!");
        return false;
    }
    return true;
}
