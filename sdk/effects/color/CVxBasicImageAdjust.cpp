/*
 * Adjusts a frame with eight sliders in one or two GPU passes. RenderEffect turns the acting
 * sliders into bit sets that pick a shader for each pass and draws the tone pass; if a colour step
 * acts, the result goes through an intermediate frame to the colour pass. Slider 500 outside video
 * mode also needs a 1 x 1 pivot, which TemperedPivot draws from the mean of the tone pass's
 * result. InitGpuObjects has to make the uniform buffers first, or rendering fails and falls back
 * to the input.
 */
#include "CVxBasicImageAdjust_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "IVxVideoFrameAllocator.h"
#include "VxHalvingMean_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxPixelFormat.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <cmath>
#include <iterator>
#include <string>

namespace {

constexpr std::int32_t kSliderIds[] = { 100, 200, 300, 400, 500, 600, 700, 800 };
// The sliders of each pass's steps, in the order of their bits.
constexpr std::int32_t kToneStepIds[] = { 200, 300, 400, 100, 600 };
// Slider 500 must stay first, because RenderEffect tests bit 0 of the colour steps for it.
// Reordering either list also changes which numbered shader a set of sliders picks.
constexpr std::int32_t kColourStepIds[] = { 500, 700, 800 };

SVxGpuPassProgram adjustPassProgram(
    const char* vertexShader, const char* fragmentShader, const char* halfFloatFragmentShader)
{
    SVxGpuPassProgram program;
    program.vertexShader = vertexShader;
    program.fragmentShader = fragmentShader;
    program.halfFloatFragmentShader = halfFloatFragmentShader;
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

// The bits of the steps whose sliders act, the shaders' own threshold.
template <std::size_t N> std::size_t takenSteps(IVxEffectSettings* settings, const std::int32_t (&ids)[N])
{
    // With sliders 200 and 100 acting, bits 0 and 3 give 1 + 8 = 9, which picks the tone shaders
    // numbered 9.
    std::size_t steps = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (std::fabs(float(settings->GetFloatParam(ids[i]))) > 0.001f)
            steps |= std::size_t(1) << i;
    }
    return steps;
}

} // namespace

CVxBasicImageAdjust::SStagedPass::SStagedPass(const char* vertexShader, const char* name, std::size_t sets)
{
    // Set s leaves its plain name at index 2s and its half-float name at 2s + 1, which the second
    // loop relies on.
    for (std::size_t steps = 0; steps < sets; ++steps) {
        fragmentShaders.push_back(std::string(name) + std::to_string(steps) + ".frag.zvc");
        fragmentShaders.push_back(std::string(name) + "16F" + std::to_string(steps) + ".frag.zvc");
    }
    // The names stay where they are: the vector is not resized again.
    for (std::size_t steps = 0; steps < sets; ++steps) {
        pipelines.emplace_back(adjustPassProgram(
            vertexShader, fragmentShaders[2 * steps].c_str(), fragmentShaders[2 * steps + 1].c_str()));
    }
}

void CVxBasicImageAdjust::SStagedPass::Release()
{
    // The entries themselves stay in the vector, so a step set is still a valid index after a
    // release.
    for (CVxGpuPipelineVariants& variants : pipelines)
        variants.Release();
}

// The shifts give one set per combination of steps: five tone steps make 32 sets and three colour
// steps make 8. The pivot has a single program and no half-float shader of its own.
CVxBasicImageAdjust::CVxBasicImageAdjust()
    : m_tonePass(kVxUniformInputsVertexShader, "BasicImageAdjust1stPass", std::size_t(1) << std::size(kToneStepIds))
    , m_colourPass(kVxUniformInputsVertexShader, "BasicImageAdjust2ndPass", std::size_t(1) << std::size(kColourStepIds))
    , m_pivotPipelines(adjustPassProgram(SVxGpuPassProgram().vertexShader, "BasicImageAdjustPivot.frag.zvc", nullptr))
{
}

bool CVxBasicImageAdjust::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    for (std::int32_t id : kSliderIds) {
        // This limit is finer than the 0.001 of takenSteps: a slider at 0.0005 still makes the
        // effect render, but sets no step bit.
        if (std::fabs(float(settings->GetFloatParam(id))) > 1e-5f)
            return false;
    }
    return true;
}

VxResult CVxBasicImageAdjust::InitGpuObjects(CQelContext&)
{
    m_inputSampler = VxTakeClampSampler(0, QelFilterNearest);
    m_meanSampler = VxTakeClampSampler(1, QelFilterNearest);
    // The draws bind the two nearest samplers; the linear one is only handed to VxHalvingMean.
    m_linearSampler = VxTakeClampSampler(0, QelFilterLinear);
    m_toneUniforms = VxCreateDynamicBuffer(QelBufferUniform, kVxUniformInputBytes);
    m_colourUniforms = VxCreateDynamicBuffer(QelBufferUniform, kVxUniformInputBytes);
    return VxResultSuccess;
}

void CVxBasicImageAdjust::PrepareRenderObjects()
{
    // Only variant 0 of the set without steps is prepared ahead; RenderEffect calls Ensure for
    // whatever set and variant the settings and output need.
    m_tonePass.For(0).Ensure(0);
    m_colourPass.For(0).Ensure(0);
}

void CVxBasicImageAdjust::ReleaseRenderer()
{
    m_tonePass.Release();
    m_colourPass.Release();
    m_pivotPipelines.Release();
    m_toneUniforms.reset();
    m_colourUniforms.reset();
    m_inputSampler.reset();
    m_meanSampler.reset();
    m_linearSampler.reset();
}

VxResult CVxBasicImageAdjust::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    // The variant is 1 for a half-float output and 0 otherwise, and the pipelines and quads of
    // both passes use the same one.
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    const std::size_t colourSteps = takenSteps(settings, kColourStepIds);
    CVxGpuPipelineVariants& tonePipelines = m_tonePass.For(takenSteps(settings, kToneStepIds));
    CVxGpuPipelineVariants& colourPipelines = m_colourPass.For(colourSteps);
    tonePipelines.Ensure(variant);
    colourPipelines.Ensure(variant);
    // Each exit with an error code goes through here, so that the output gets the input's picture
    // while the caller still learns of the failure.
    const auto fail = [&](VxResult result) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return result;
    };
    if (!tonePipelines.Get(variant) || !colourPipelines.Get(variant) || !m_toneUniforms || !m_colourUniforms)
        return fail(VxResultFailure);
    CQelTexture* input = inputs[0]->GetTexture();
    CVxSharedDrawPrograms* programs = resourceManager() ? resourceManager()->GetDrawingPrograms() : nullptr;
    const SVxImagePosition position = VxFramePosition(output);
    if (!input || !output->GetTexture() || !programs)
        return VxResultSuccess;

    // The floats go out in order of id, not in the bit order of kToneStepIds. The last one is e to
    // the power 1.3 x: 1 for slider value 0, about 3.67 for 1 and about 0.27 for -1.
    VxWriteUniforms(m_toneUniforms.get(), [&](CQelStd140Writer& writer) {
        for (std::int32_t id : { 100, 200, 300, 400, 600 })
            writer.WriteFloat(float(settings->GetFloatParam(id)));
        // The exposure's power, the same for every pixel.
        writer.WriteFloat(std::exp(1.3f * float(settings->GetFloatParam(100))));
    });
    const SVxGpuDraw tone { tonePipelines.Get(variant), VxStandardQuad(programs, variant, input),
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex, m_toneUniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, input, m_inputSampler.get()),
        } };
    // Without colour steps the second pass would only round the first one's colours once more.
    if (colourSteps == 0) {
        // The tone pass draws straight into the output here, so this path allocates no
        // intermediate frame.
        VxRecordGpuPass(output->GetTexture(), position.width, position.height, { tone }, false);
        return VxResultSuccess;
    }

    CVxComPtr<IVxVideoFrame> intermediate;
    const VxResult intermediateResult = VxAllocateIntermediateFrame(resourceManager(), output, &intermediate);
    if (intermediateResult < 0)
        return fail(intermediateResult);
    if (!intermediate->GetTexture()
        || !VxRecordGpuPass(intermediate->GetTexture(), position.width, position.height, { tone }, false))
        return VxResultSuccess;

    // Only the contrast outside video mode pivots on the mean; other frames need not measure it.
    CQelTexture* adjusted = intermediate->GetTexture();
    // The colour draw fills binding 2 in either case; unless a pivot is made below, it gets the
    // tone pass's result.
    CQelTexture* pivotTexture = adjusted;
    CVxComPtr<IVxVideoFrame> pivot;
    if ((colourSteps & 1) != 0 && !settings->GetBooleanParam(900)) {
        IVxVideoFrameAllocator* madeAllocator = nullptr;
        // The mean is measured on the intermediate frame, so the pivot follows the tone steps
        // already applied. A failure anywhere from the allocator to the pivot's draw leaves pivot
        // null, and the one check below covers them all.
        if (resourceManager()->GetGpuFrameAllocator(&madeAllocator) >= 0 && madeAllocator) {
            const CVxComPtr<IVxVideoFrameAllocator> allocator(madeAllocator);
            const CVxComPtr<IVxVideoFrame> mean
                = VxHalvingMean(intermediate.get(), resourceManager(), allocator.get(), m_linearSampler.get());
            if (mean && mean->GetTexture())
                pivot = TemperedPivot(mean.get(), allocator.get(), programs);
        }
        // No mean, no pivot: the frame is not half done but not done at all.
        if (!pivot)
            return fail(VxResultOutOfMemory);
        // The texture needs no check here, since TemperedPivot returns a frame only if it has one.
        pivotTexture = pivot->GetTexture();
    }
    VxWriteUniforms(m_colourUniforms.get(), [&](CQelStd140Writer& writer) {
        for (std::int32_t id : { 500, 700, 800 })
            writer.WriteFloat(float(settings->GetFloatParam(id)));
        writer.WriteFloat(settings->GetBooleanParam(900) ? 1.0f : 0.0f);
    });
    const SVxGpuDraw colour { colourPipelines.Get(variant), VxStandardQuad(programs, variant, adjusted),
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex, m_colourUniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, adjusted, m_inputSampler.get()),
            SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, pivotTexture, m_meanSampler.get()),
        } };
    VxRecordGpuPass(output->GetTexture(), position.width, position.height, { colour }, false);
    return VxResultSuccess;
}

// Draws the mean into a new 1 x 1 half-float frame and returns that frame, or null if a step
// fails. Variant 1 is used whatever the output's format, to match the RGBA16F target.
CVxComPtr<IVxVideoFrame> CVxBasicImageAdjust::TemperedPivot(
    IVxVideoFrame* mean, IVxVideoFrameAllocator* allocator, CVxSharedDrawPrograms* programs)
{
    // Half floats keep the pivot to a few parts in 10,000, far finer than the 8-bit mean it comes from.
    m_pivotPipelines.Ensure(1);
    SVxRational pixelAspectRatio {};
    SVxRational proxyScale {};
    IVxVideoFrame* made = nullptr;
    // The chain stops at the first failure, so the frame is allocated only once the pipeline
    // exists and the mean has given its aspect ratio and proxy scale, which the allocation needs.
    if (!m_pivotPipelines.Get(1) || mean->GetPixelAspectRatio(&pixelAspectRatio) < 0
        || mean->GetProxyScale(&proxyScale) < 0
        || allocator->AllocateVideoFrame(
               VxPixelFormatTextureRGBA16F, { 1, 1, 0, 0 }, pixelAspectRatio, proxyScale, 0, &made)
            < 0
        || !made)
        return {};
    CVxComPtr<IVxVideoFrame> pivot(made);
    CQelTexture* source = mean->GetTexture();
    const SVxGpuDraw draw { m_pivotPipelines.Get(1), VxStandardQuad(programs, 1, source),
        { SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source, m_meanSampler.get()) } };
    if (!pivot->GetTexture() || !VxRecordGpuPass(pivot->GetTexture(), 1, 1, { draw }, false))
        return {};
    return pivot;
}
