/*
 * Refines a coarse mask on the GPU so that its edges follow a guide image, then steadies it over
 * time. Refine loads both textures into small work buffers, runs a guided filter on them from
 * cell-wise stages and window sums, draws the result enlarged into the full texture, and finishes
 * there with the erode and smooth stages. EnsureResources and BuildPipelines must both have
 * succeeded first, or Refine returns null. The work buffers are overwritten in place and the size
 * and origin uniforms are shared by the stages, so the order of the steps matters.
 */
#include "CVxGuideFilter_p.h"

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelShaderResourceBindings.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxString.h"
#include "LoadQelShaderStage.h"
#include "QelTextureFormat.h"
#include "SQelGraphicsPipelineDesc.h"
#include "VxGpuPass_p.h"

namespace {

// Dispatch picks a pipeline by its EStage value, while BuildPipelines fills the slots in the order
// of this table, so the two orders must agree.
constexpr const char* kGuideFilterStageNames[CVxGuideFilter::StageCount] = {
    "GuideFilterCopy",
    "GuideFilterLoad",
    "GuideFilterStore",
    "GuideFilterMul",
    "GuideFilterDiv",
    "GuideFilterEval1",
    "GuideFilterEval2",
    "GuideFilterEval3",
    "GuideFilterRowPrefixSum",
    "GuideFilterRowTransform",
    "GuideFilterColPrefixSum",
    "GuideFilterColTransform",
    "GuideFilterErode3",
    "GuideFilterSmooth",
};
constexpr std::uint32_t kGuideFilterWorkCells = CVxGuideFilter::kWorkColumns * CVxGuideFilter::kWorkRows;
constexpr std::uint32_t kGuideFilterFullCells = CVxGuideFilter::kFullColumns * CVxGuideFilter::kFullRows;
constexpr std::uint32_t kGuideFilterQuadBytes = 4 * 4 * sizeof(float);

bool guideFilterCanCompute(const CQelContext* context)
{
    return context && context->IsFeatureSupported(QelFeatureComputeShaders);
}

// A dynamic buffer made when the slot is empty; false when it cannot be.
bool guideFilterEnsureBuffer(CVxRefPtr<CQelBuffer>& slot, std::uint32_t usage, std::uint32_t bytes)
{
    if (!slot)
        slot = VxCreateDynamicBuffer(usage, std::int32_t(bytes));
    return bool(slot);
}

bool guideFilterEnsureTexture(
    CVxRefPtr<CQelTexture>& slot, std::uint32_t columns, std::uint32_t rows, std::uint32_t usage)
{
    if (!slot) {
        // EnsureResources has already found a current context with compute support, so the pointer
        // is used without a test.
        CQelContext* context = CQelContext::GetCurrent();
        slot.reset(context->CreateTexture(QelFormatRGBA8, { std::int32_t(columns), std::int32_t(rows) }, 1, usage));
        // An invalid texture is dropped so that the slot stays empty and the next call tries
        // again.
        if (slot && !slot->IsValid())
            slot.reset();
    }
    return bool(slot);
}

SQelResourceBinding guideFilterStorage(std::int32_t kind, std::int32_t binding, CQelBuffer* buffer)
{
    return SQelResourceBinding::StorageBuffer(kind, binding, QelStageMaskCompute, buffer);
}

} // namespace

bool CVxGuideFilter::EnsureResources()
{
    CQelContext* context = CQelContext::GetCurrent();
    if (!guideFilterCanCompute(context))
        return false;
    bool made = true;
    // The call stands before && made so that the remaining buffers are still tried after one has
    // failed. Slots already filled are kept, which makes repeated calls cheap.
    for (CVxRefPtr<CQelBuffer>& buffer : m_work)
        made = guideFilterEnsureBuffer(buffer, QelBufferStorage, kGuideFilterWorkCells * sizeof(float)) && made;
    made = guideFilterEnsureBuffer(m_loaded, QelBufferStorage, kGuideFilterFullCells * sizeof(float)) && made;
    for (CVxRefPtr<CQelBuffer>& buffer : m_history)
        made = guideFilterEnsureBuffer(buffer, QelBufferStorage, kGuideFilterFullCells * sizeof(float)) && made;
    made = guideFilterEnsureBuffer(m_origin, QelBufferUniform, sizeof(std::int32_t)) && made;
    made = guideFilterEnsureBuffer(m_size, QelBufferUniform, 2 * sizeof(std::int32_t)) && made;
    made = guideFilterEnsureBuffer(m_quad, QelBufferVertex, kGuideFilterQuadBytes) && made;
    if (!m_sampler)
        m_sampler = VxTakeClampSampler(0, QelFilterLinear);
    made = guideFilterEnsureTexture(m_workTexture, kWorkColumns, kWorkRows, QelTextureImageLoad | QelTextureImageStore)
        && made;
    // This texture is also a render target because UpSample draws into it before the compute
    // stages read and rewrite it.
    made = guideFilterEnsureTexture(m_fullTexture, kFullColumns, kFullRows,
               QelTextureImageLoad | QelTextureImageStore | QelTextureRenderTarget)
        && made;
    return made && m_sampler;
}

void CVxGuideFilter::BuildPipelines()
{
    CQelContext* context = CQelContext::GetCurrent();
    if (!guideFilterCanCompute(context))
        return;
    for (std::size_t stage = 0; stage < m_stages.size(); ++stage) {
        if (m_stages[stage])
            continue;
        SQelComputePipelineDesc desc;
        desc.stage = LoadQelShaderStage(
            CVxString(":/shaders/") + CVxString(kGuideFilterStageNames[stage]) + CVxString(".comp.zvc"), QelSlotCompute,
            0);
        CVxRefPtr<CQelComputePipelineState> pipeline(context->CreateComputePipelineState(&desc));
        // A pipeline that could not be made leaves its slot empty; a later call tries that one
        // again, and until then HasEverything holds Refine back.
        if (pipeline && pipeline->IsValid())
            m_stages[stage] = pipeline;
    }
    if (!m_upSample) {
        SVxGpuPassProgram program;
        program.vertexShader = "GuideFilterUpSample.vert.zvc";
        program.fragmentShader = "GuideFilterUpSample.frag.zvc";
        program.vertexLayout = VxStandardQuadLayout();
        const SQelGraphicsPipelineDesc desc = VxPassPipelineDesc(QelFormatRGBA8, program);
        CVxRefPtr<CQelGraphicsPipelineState> pipeline(context->CreateGraphicsPipelineState(&desc));
        if (pipeline && pipeline->IsValid())
            m_upSample = pipeline;
    }
}

// The window counts are left out on purpose: Refine makes them on first use, and that already
// needs the pipelines and buffers tested here.
bool CVxGuideFilter::HasEverything() const
{
    for (const CVxRefPtr<CQelComputePipelineState>& stage : m_stages)
        if (!stage)
            return false;
    for (const CVxRefPtr<CQelBuffer>& buffer : m_work)
        if (!buffer)
            return false;
    for (const CVxRefPtr<CQelBuffer>& buffer : m_history)
        if (!buffer)
            return false;
    return m_upSample && m_loaded && m_origin && m_size && m_quad && m_sampler && m_workTexture && m_fullTexture;
}

// The returned texture belongs to the filter and is overwritten by the next successful call.
CQelTexture* CVxGuideFilter::Refine(CQelTexture* guide, CQelTexture* mask)
{
    // A missing pipeline would leave a buffer as the previous frame left it: better no result, so
    // that the caller keeps the unrefined mask, than an old one.
    if (!guide || !mask || !guideFilterCanCompute(CQelContext::GetCurrent()) || !HasEverything())
        return nullptr;
    if (!m_windowCounts && !MakeWindowCounts())
        return nullptr;
    CQelBuffer* counts = m_windowCounts.get();
    CQelBuffer* I = m_work[Guide].get();
    CQelBuffer* p = m_work[Mask].get();
    CQelBuffer* sumI = m_work[SumGuide].get();
    CQelBuffer* sumP = m_work[SumMask].get();
    CQelBuffer* sumIP = m_work[SumProduct].get();
    CQelBuffer* sumII = m_work[SumSquare].get();

    LoadTexture(guide, I, false);
    LoadTexture(mask, p, false);
    Cells(Copy, { I, sumI }, false);
    BoxSum(sumI);
    Cells(Copy, { p, sumP }, false);
    BoxSum(sumP);
    Cells(Copy, { p, sumIP }, false);
    Cells(Multiply, { sumIP, I }, false);
    BoxSum(sumIP);
    // Unnormalised covariance and variance: N·ΣIp − ΣI·Σp and N·ΣI² − (ΣI)².
    Cells(Evaluate1, { sumIP, counts, sumI, sumP }, false);
    Cells(Copy, { I, sumII }, false);
    Cells(Multiply, { sumII, I }, false);
    BoxSum(sumII);
    // Passing sumI twice turns the covariance formula into the variance. Guide values 1 and 3 in a
    // window give 2·10 − 4² = 4, which is N² = 4 times the variance 1; the covariance carries the
    // same factor, so it cancels in the division.
    Cells(Evaluate1, { sumII, counts, sumI, sumI }, false);
    // a into ΣIp's place, b into Σp's, then their window sums and q = (Σa·I + Σb) / N.
    Cells(Divide, { sumIP, sumII }, false);
    // sumI must still hold the window sums of the guide here. After this step sumIP holds a and
    // sumP holds b, and the mask's own sums are gone.
    Cells(Evaluate2, { sumP, sumIP, sumI, counts }, false);
    BoxSum(sumIP);
    BoxSum(sumP);
    Cells(Evaluate3, { sumIP, I, sumP, counts }, false);
    StoreTexture(sumIP, m_workTexture.get(), false);

    if (!UpSample())
        return nullptr;
    CQelBuffer* current = m_history[m_historyIndex].get();
    LoadTexture(m_fullTexture.get(), m_loaded.get(), true);
    // The box sums left the work grid's size in the shared uniform, so the full size has to be
    // written before this stage.
    WriteSize(true);
    Dispatch(Erode,
        { SQelResourceBinding::UniformBuffer(0, QelStageMaskCompute, m_size.get()),
            guideFilterStorage(QelBindingReadOnlyStorageBuffer, 1, m_loaded.get()),
            guideFilterStorage(QelBindingWriteOnlyStorageBuffer, 2, current) },
        kFullRows / 8, kFullColumns / 8);
    // (index + 2) % 3 is the slot of the previous frame. Frames one and two fill slots 0 and 1
    // unsmoothed; frame three writes slot 2 and blends in slot 1. The blend lands in the current
    // slot, so later frames build on smoothed ones.
    if (m_framesSeen > 1)
        Cells(Smooth, { current, m_history[(m_historyIndex + 2) % 3].get() }, true);
    else
        ++m_framesSeen;
    StoreTexture(current, m_fullTexture.get(), true);
    m_historyIndex = (m_historyIndex + 1) % 3;
    return m_fullTexture.get();
}

// The buffers keep their old contents, but with the count at 0 the next two frames overwrite slots
// 0 and 1 before the third reads slot 1.
void CVxGuideFilter::ResetHistory()
{
    m_historyIndex = 0;
    m_framesSeen = 0;
}

// Afterwards Refine returns null until EnsureResources and BuildPipelines have both run again.
void CVxGuideFilter::ReleaseResources()
{
    for (CVxRefPtr<CQelComputePipelineState>& stage : m_stages)
        stage.reset();
    for (CVxRefPtr<CQelBuffer>& buffer : m_work)
        buffer.reset();
    for (CVxRefPtr<CQelBuffer>& buffer : m_history)
        buffer.reset();
    m_upSample.reset();
    m_windowCounts.reset();
    m_loaded.reset();
    m_origin.reset();
    m_size.reset();
    m_quad.reset();
    m_sampler.reset();
    m_workTexture.reset();
    m_fullTexture.reset();
}

bool CVxGuideFilter::MakeWindowCounts()
{
    const std::vector<float> ones(kGuideFilterWorkCells, 1.0f);
    m_windowCounts = VxCreateStaticBuffer(QelBufferStorage, ones.data(), ones.size() * sizeof(float));
    if (!m_windowCounts)
        return false;
    // Sending ones through the same passes as the data gives the N that matches those sums at each
    // cell, borders included. The grid is fixed, so once is enough until the resources are
    // released.
    BoxSum(m_windowCounts.get());
    return true;
}

// Each stage gets its own command buffer, committed before the call returns, so the stages are
// submitted in the order in which Refine calls them. x and y count work groups, not cells.
void CVxGuideFilter::Dispatch(EStage stage, std::vector<SQelResourceBinding> bindings, std::uint32_t x, std::uint32_t y)
{
    CQelContext* context = CQelContext::GetCurrent();
    CVxRefPtr<CQelShaderResourceBindings> set(context->CreateShaderResourceBindings(bindings));
    CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
    if (!set || !set->IsValid() || !commands)
        return;
    commands->BeginComputePass(0);
    commands->SetComputePipelineState(m_stages[stage].get());
    commands->SetShaderResourceBindings(set.get());
    commands->DispatchCompute(x, y, 1);
    commands->EndComputePass();
    commands->Commit();
}

void CVxGuideFilter::Cells(EStage stage, std::vector<CQelBuffer*> buffers, bool fullGrid)
{
    // The first buffer is written (read as well when the stage takes more than source and
    // destination), the others only read.
    std::vector<SQelResourceBinding> bindings;
    for (std::size_t i = 0; i < buffers.size(); ++i) {
        const bool copy = stage == Copy;
        const std::int32_t kind = copy ? (i == 0 ? QelBindingReadOnlyStorageBuffer : QelBindingWriteOnlyStorageBuffer)
                                       : (i == 0 ? QelBindingReadWriteStorageBuffer : QelBindingReadOnlyStorageBuffer);
        bindings.push_back(guideFilterStorage(kind, std::int32_t(i), buffers[i]));
    }
    const std::uint32_t rows = fullGrid ? kFullRows : kWorkRows;
    const std::uint32_t columns = fullGrid ? kFullColumns : kWorkColumns;
    // One group is sent per eight rows and eight columns. The integer division drops a remainder,
    // so both sides must be multiples of eight to be covered.
    Dispatch(stage, bindings, rows / 8, columns / 8);
}

void CVxGuideFilter::WriteSize(bool fullGrid)
{
    const std::int32_t size[2]
        = { std::int32_t(fullGrid ? kFullRows : kWorkRows), std::int32_t(fullGrid ? kFullColumns : kWorkColumns) };
    m_size->UploadData(0, size, sizeof(size));
}

void CVxGuideFilter::BoxSum(CQelBuffer* cells)
{
    // Window sums from prefix sums: four passes whatever the radius.
    WriteSize(false);
    const SQelResourceBinding size = SQelResourceBinding::UniformBuffer(0, QelStageMaskCompute, m_size.get());
    CQelBuffer* scratch = m_work[Scratch].get();
    // Each group handles one whole line, hence lines by 1. With prefix sums 2, 5, 10 over the
    // cells 2, 3, 5, the last two cells sum to 10 − 2 = 8 by one subtraction.
    const auto pass = [&](EStage stage, CQelBuffer* from, CQelBuffer* to, std::uint32_t lines) {
        Dispatch(stage,
            { size, guideFilterStorage(QelBindingReadOnlyStorageBuffer, 1, from),
                guideFilterStorage(QelBindingWriteOnlyStorageBuffer, 2, to) },
            lines, 1);
    };
    // The data goes to scratch and back twice, so the sums end where the input was. Nothing else
    // may be kept in scratch across this call.
    pass(ColumnPrefixSum, cells, scratch, kWorkColumns);
    pass(ColumnTransform, scratch, cells, kWorkColumns);
    pass(RowPrefixSum, cells, scratch, kWorkRows);
    pass(RowTransform, scratch, cells, kWorkRows);
}

void CVxGuideFilter::LoadTexture(CQelTexture* texture, CQelBuffer* destination, bool fullGrid)
{
    // The flag tells the shader which way up the texture's rows lie. StoreTexture and UpSample
    // make the same test, and all three must agree or the mask would come out flipped.
    const std::int32_t topLeft = VxIsRendered(texture) ? 0 : 1;
    m_origin->UploadData(0, &topLeft, sizeof(topLeft));
    Dispatch(Load,
        { SQelResourceBinding::UniformBuffer(0, QelStageMaskCompute, m_origin.get()),
            SQelResourceBinding::StorageImage(QelBindingReadOnlyImage, 1, QelStageMaskCompute, texture, 0),
            guideFilterStorage(QelBindingWriteOnlyStorageBuffer, 2, destination) },
        (fullGrid ? kFullRows : kWorkRows) / 8, (fullGrid ? kFullColumns : kWorkColumns) / 8);
}

void CVxGuideFilter::StoreTexture(CQelBuffer* source, CQelTexture* texture, bool fullGrid)
{
    const std::int32_t topLeft = VxIsRendered(texture) ? 0 : 1;
    m_origin->UploadData(0, &topLeft, sizeof(topLeft));
    Dispatch(Store,
        { SQelResourceBinding::UniformBuffer(0, QelStageMaskCompute, m_origin.get()),
            guideFilterStorage(QelBindingReadOnlyStorageBuffer, 1, source),
            SQelResourceBinding::StorageImage(QelBindingWriteOnlyImage, 2, QelStageMaskCompute, texture, 0) },
        (fullGrid ? kFullRows : kWorkRows) / 8, (fullGrid ? kFullColumns : kWorkColumns) / 8);
}

bool CVxGuideFilter::UpSample()
{
    const CQelContext* context = CQelContext::GetCurrent();
    const float topV = VxIsRendered(m_workTexture.get()) ? 1.0f : 0.0f;
    float strip[4][4] = {};
    // Corners 0 and 2 are the top, 2 and 3 the right side. With topV = 0 the corners 0 to 3 get
    // the texture coordinates (0,0), (0,1), (1,0) and (1,1).
    for (std::uint32_t corner = 0; corner < 4; ++corner) {
        const float* position = context->GetQuadCorner(corner);
        const bool top = corner == 0 || corner == 2;
        strip[corner][0] = position[0];
        strip[corner][1] = position[1];
        strip[corner][2] = corner < 2 ? 0.0f : 1.0f;
        strip[corner][3] = top ? topV : 1.0f - topV;
    }
    if (!m_quad->UploadData(0, strip, kGuideFilterQuadBytes))
        return false;
    // The enlargement comes from the linear sampler, which blends neighbouring cells of the small
    // texture.
    const SVxGpuDraw draw { m_upSample.get(), m_quad.get(),
        { SQelResourceBinding::SampledTexture(0, QelStageMaskFragment, m_workTexture.get(), m_sampler.get()) } };
    return VxRecordGpuPass(m_fullTexture.get(), kFullColumns, kFullRows, { draw }, false);
}
