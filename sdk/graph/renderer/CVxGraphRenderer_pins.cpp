/*
 * Evaluates the graph backwards from its output pin by recursion: NodeInputs asks EvaluatePin for
 * a pin not yet evaluated, which starts that pin's node and so gathers its inputs in turn. Results
 * meet in the state's pinFrames, whose flags prevent repeated work and endless recursion and whose
 * counts tell when a frame can go. The output's own node renders straight into the output frame,
 * while nodes further back render into frames the effect manager returns. StartFrame must have
 * filled the map with reader counts and source pictures beforehand.
 */
#include "CVxGraphRenderer.h"

#include "CVxGraphEffectNode.h"
#include "CVxGraphRendererContext.h"
#include "CVxMessageLogger.h"
#include "SVxEffectInfo.h"
#include "SVxGraphRenderState.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxUndrawnOutput_p.h"

namespace {

// Bit 3 of an effect's flag word: it takes null inputs itself.
constexpr std::uint32_t kTakesNullInputs = 8;

// The pointers are borrowed: the vector passed in has to outlive their use. Null frames stay in
// the list as null, so positions are kept.
std::vector<IVxVideoFrame*> framePointers(const std::vector<CVxComPtr<IVxVideoFrame>>& frames)
{
    std::vector<IVxVideoFrame*> pointers;
    pointers.reserve(frames.size());
    for (const CVxComPtr<IVxVideoFrame>& frame : frames)
        pointers.push_back(frame.get());
    return pointers;
}

IVxVideoFrame* firstOf(const std::vector<CVxComPtr<IVxVideoFrame>>& inputs)
{
    return inputs.empty() ? nullptr : inputs.front().get();
}

} // namespace

void CVxGraphRenderer::RenderDefaultPin(SVxGraphRenderState& state, IVxVideoFrame* output)
{
    const SVxGraphPin& pin = *state.graph->defaultOutputPin();
    if (pin.owner->kind() == CVxGraphNode::Source) {
        const auto entry = state.pinFrames.find(&pin);
        if (entry != state.pinFrames.end() && entry->second.frame)
            CopyGpuVideoFrame(entry->second.frame.get(), output, resourceManager());
        else
            VxClearGpuFrame(output);
        return;
    }
    // The unchecked cast relies on every node that is not a Source being an effect node.
    const auto& node = static_cast<const CVxGraphEffectNode&>(*pin.owner);
    const SNodeCall call = StartNode(state, node);
    // A node that does not render shows its first input instead, so a picture passes unchanged
    // through an effect outside its time span.
    if (!call.renders) {
        if (IVxVideoFrame* first = firstOf(call.inputs))
            CopyGpuVideoFrame(first, output, resourceManager());
        else
            VxClearGpuFrame(output);
        return;
    }
    const SVxGraphNodeRenderInfo info = NodeRenderInfo(state, call.localTime);
    const std::vector<IVxVideoFrame*> effectInputs = EffectInputs(state, node.paramSet(), call.inputs);
    m_effects->RenderNodeToFrame(node.paramSet(), effectInputs.data(), std::uint32_t(effectInputs.size()), output,
        state.context->instanceContexts(), &info);
    ReleaseConsumed(state, call.consumed);
}

CVxComPtr<IVxVideoFrame> CVxGraphRenderer::EvaluatePin(SVxGraphRenderState& state, const SVxGraphPin& pin)
{
    if (pin.owner->kind() == CVxGraphNode::Source) {
        const auto entry = state.pinFrames.find(&pin);
        return entry == state.pinFrames.end() ? nullptr : entry->second.frame;
    }
    const auto& node = static_cast<const CVxGraphEffectNode&>(*pin.owner);
    // call keeps its own references to the input frames, so the raw pointers below stay valid
    // through the render and ReleaseConsumed may empty the map entries before this method returns.
    const SNodeCall call = StartNode(state, node);
    // Passed through: the entries keep their counts, so the frame stays to the end of the frame.
    if (!call.renders)
        return call.inputs.empty() ? nullptr : call.inputs.front();
    const SVxGraphNodeRenderInfo info = NodeRenderInfo(state, call.localTime);
    const std::vector<IVxVideoFrame*> effectInputs = EffectInputs(state, node.paramSet(), call.inputs);
    CVxComPtr<IVxVideoFrame> rendered = m_effects->RenderNode(node.paramSet(), effectInputs.data(),
        std::uint32_t(effectInputs.size()), state.context->instanceContexts(), &info);
    ReleaseConsumed(state, call.consumed);
    return rendered;
}

// Inputs are evaluated before the time is looked at, because a node that does not render still
// hands on its first input. A node without a parameter set is treated the same way. The local time
// is -1 outside the node's span, so 0, its first moment, still renders.
CVxGraphRenderer::SNodeCall CVxGraphRenderer::StartNode(SVxGraphRenderState& state, const CVxGraphEffectNode& node)
{
    SNodeCall call;
    call.inputs = NodeInputs(state, node, &call.consumed);
    call.localTime = VxMapGraphNodeTime(node, state.time);
    if (!node.paramSet())
        CVxMessageLogger().error() << "Empty effect node: " << node.id();
    call.renders = node.paramSet() && call.localTime >= 0;
    return call;
}

std::vector<CVxComPtr<IVxVideoFrame>> CVxGraphRenderer::NodeInputs(
    SVxGraphRenderState& state, const CVxGraphNode& node, std::vector<const SVxGraphPin*>* consumed)
{
    std::vector<CVxComPtr<IVxVideoFrame>> inputs;
    for (int number = 1; number <= node.inputPinCount(); ++number) {
        const SVxGraphPin* slot = node.InputPinAt(number);
        const SVxGraphPin* source = slot ? slot->connection : nullptr;
        if (!source) {
            // The empty element holds the place, so that input pin n stays at index n - 1.
            inputs.emplace_back();
            continue;
        }
        SVxGraphRenderState::SPinFrame& entry = state.pinFrames[source];
        // If pin a needs b and b needs a, evaluating a marks it; b then finds the mark, takes a
        // null input and finishes, and so does a. The marked pin is not added to consumed, so its
        // count is not lowered for this read.
        if (entry.evaluating) {
            // The pin's own picture is not there yet: the reading node gets none.
            if (state.context->FirstCycleThrough(source))
                CVxMessageLogger().error() << "Cyclic graph connection: " << source->name;
            inputs.emplace_back();
            continue;
        }
        if (!entry.evaluated && !entry.fromSource) {
            entry.evaluating = true;
            CVxComPtr<IVxVideoFrame> frame = EvaluatePin(state, *source);
            // The evaluation may have added entries, moving this one.
            SVxGraphRenderState::SPinFrame& evaluated = state.pinFrames[source];
            // Without this, the next node reading the pin would take it for a cycle.
            evaluated.evaluating = false;
            evaluated.evaluated = true;
            evaluated.frame = std::move(frame);
        }
        inputs.push_back(state.pinFrames[source].frame);
        // Added once per slot, even when two slots read the same pin, which matches how StartFrame
        // counted the readers.
        consumed->push_back(source);
    }
    return inputs;
}

SVxGraphNodeRenderInfo CVxGraphRenderer::NodeRenderInfo(const SVxGraphRenderState& state, double localTime) const
{
    SVxGraphNodeRenderInfo info;
    info.localTime = localTime;
    info.floatFactor = state.scale;
    info.resourceDirPrefix = state.resourcePrefix;
    // This points into the state, so the info must not outlive it.
    info.targetDescription = &state.nodeGeometry;
    info.renderFlags = state.nodeFlags;
    info.segmentationSource = state.context->GetSegmentationSource();
    return info;
}

std::vector<IVxVideoFrame*> CVxGraphRenderer::EffectInputs(
    SVxGraphRenderState& state, CVxGraphParamSet* paramSet, const std::vector<CVxComPtr<IVxVideoFrame>>& inputs)
{
    std::vector<IVxVideoFrame*> pointers = framePointers(inputs);
    if (pointers.empty())
        pointers.push_back(nullptr);
    SVxEffectInfo info;
    // When the effect's info cannot be had, nulls are replaced as well. They remain null only for
    // an effect that takes them or when the blank frame cannot be made.
    if (m_effects->GetNodeEffectInfo(paramSet, &info) && (info.flags & kTakesNullInputs))
        return pointers;
    for (IVxVideoFrame*& input : pointers) {
        if (!input)
            input = BlankFrame(state);
    }
    return pointers;
}

void CVxGraphRenderer::ReleaseConsumed(SVxGraphRenderState& state, const std::vector<const SVxGraphPin*>& consumed)
{
    for (const SVxGraphPin* pin : consumed) {
        SVxGraphRenderState::SPinFrame& entry = state.pinFrames[pin];
        // With two readers the count goes from 2 to 1 after the first render and to 0 after the
        // second, which drops the frame.
        if (--entry.consumers <= 0 && !entry.fromSource)
            entry.frame.reset();
    }
}
