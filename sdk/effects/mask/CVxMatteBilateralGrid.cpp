/*
 * Runs a joint bilateral filter on a coarse grid, mixing draw and compute passes. EnsurePipelines
 * and Prepare have to succeed first, because Filter uses the pipelines, buffers and range table as
 * it finds them. Filter then shrinks the value and guide pictures to cells, loads them into
 * buffers, spreads them over bins, blurs along both axes, normalises, and draws the target from
 * the grid. The stages hand data on through the storage buffers, and the first integer of the
 * caller's uniform block carries the orientation of the picture being read.
 */
#include "CVxMatteBilateralGrid_p.h"

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelShaderResourceBindings.h"
#include "CVxSharedDrawPrograms.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "LoadQelShaderStage.h"
#include "SQelGraphicsPipelineDesc.h"
#include "VxGpuPass_p.h"
#include "VxIntermediateFrame_p.h"

#include <vector>

namespace {

// Indexed by EComputeStage; the order has to match the enum, or a stage would run with another's
// shader.
constexpr const char* kMatteComputeStages[CVxMatteBilateralGrid::ComputeStageCount] = {
    "MatteLoad.comp.zvc",
    "MatteLoadHalfFloat.comp.zvc",
    "MatteRangeValues.comp.zvc",
    "MatteGaussianRecursiveX.comp.zvc",
    "MatteGaussianRecursiveY.comp.zvc",
    "MatteDiv.comp.zvc",
};
constexpr std::int32_t kMatteGrowthStep = 128;
constexpr std::int32_t kMatteRangeTableBytes = std::int32_t(kVxMatteRangeTableSize * sizeof(float));

SVxGpuPassProgram InterpolateProgram()
{
    SVxGpuPassProgram program;
    program.vertexShader = "MatteDrawIdentity.vert.zvc";
    program.fragmentShader = "MatteInterpolate.frag.zvc";
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

// One dispatch: what runs, what it reads and writes, and its group counts. The pipeline is a plain
// pointer, so its owner must outlive the pass.
struct SDispatch {
    CQelComputePipelineState* pipeline;
    std::vector<SQelResourceBinding> bindings;
    std::uint32_t groups[3];
};

// One compute pass of the dispatches, committed, so that the next pass sees what it wrote.
void RunComputePass(const std::vector<SDispatch>& dispatches)
{
    CQelContext* context = CQelContext::GetCurrent();
    // Every binding set is made before any command is recorded, so one bad set drops the whole
    // pass rather than part of it. The list also keeps the sets alive until the commit.
    std::vector<CVxRefPtr<CQelShaderResourceBindings>> sets;
    for (const SDispatch& dispatch : dispatches) {
        sets.emplace_back(context->CreateShaderResourceBindings(dispatch.bindings));
        if (!sets.back() || !sets.back()->IsValid())
            return;
    }
    CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
    if (!commands)
        return;
    commands->BeginComputePass(0);
    for (std::size_t i = 0; i < dispatches.size(); ++i) {
        commands->SetComputePipelineState(dispatches[i].pipeline);
        commands->SetShaderResourceBindings(sets[i].get());
        commands->DispatchCompute(dispatches[i].groups[0], dispatches[i].groups[1], dispatches[i].groups[2]);
    }
    commands->EndComputePass();
    commands->Commit();
}

SQelResourceBinding Storage(std::int32_t kind, std::int32_t binding, CQelBuffer* buffer)
{
    return SQelResourceBinding::StorageBuffer(kind, binding, QelStageMaskCompute, buffer);
}

void WriteTopLeft(CQelBuffer* uniforms, const CQelTexture* texture)
{
    // 1 for an upright texture, 0 for a flipped one. Only the first four bytes of the block are
    // replaced; the sizes and sigmas after them stay.
    const std::int32_t topLeft = texture->IsFlipped() == 1 ? 0 : 1;
    uniforms->UploadData(0, &topLeft, sizeof(topLeft));
}

} // namespace

CVxMatteBilateralGrid::CVxMatteBilateralGrid()
    : m_interpolate(InterpolateProgram())
    , m_buffers { CVxGrowableBuffer(QelBufferStorage, QelMemoryDynamic, kMatteGrowthStep),
        CVxGrowableBuffer(QelBufferStorage, QelMemoryDynamic, kMatteGrowthStep),
        CVxGrowableBuffer(QelBufferStorage, QelMemoryDynamic, kMatteGrowthStep),
        CVxGrowableBuffer(QelBufferStorage, QelMemoryDynamic, kMatteGrowthStep),
        CVxGrowableBuffer(QelBufferStorage, QelMemoryDynamic, kMatteGrowthStep),
        CVxGrowableBuffer(QelBufferStorage, QelMemoryDynamic, kMatteGrowthStep) }
{
}

bool CVxMatteBilateralGrid::EnsurePipelines(std::uint32_t variant)
{
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return false;
    bool built = true;
    for (std::size_t stage = 0; stage < m_compute.size(); ++stage) {
        // Only empty slots are built, and a pipeline that is not valid is never stored, so a
        // failed stage is tried again on the next call.
        if (!m_compute[stage]) {
            SQelComputePipelineDesc desc;
            desc.stage = LoadQelShaderStage(CVxString(":/shaders/") + CVxString(kMatteComputeStages[stage]), QelSlotCompute, 0);
            CVxRefPtr<CQelComputePipelineState> pipeline(context->CreateComputePipelineState(&desc));
            if (pipeline && pipeline->IsValid())
                m_compute[stage] = pipeline;
        }
        built = built && m_compute[stage];
    }
    m_interpolate.Ensure(variant);
    return built && m_interpolate.Get(variant);
}

bool CVxMatteBilateralGrid::Prepare(const SVxMatteParams& params)
{
    const std::uint32_t cells = std::uint32_t(params.rows * params.columns);
    // One float for each bin of each cell: 8 rows x 8 columns x 4 bins is 256 floats, or 1024
    // bytes. The two cell buffers have no bins and need 64 floats, or 256 bytes.
    const std::uint32_t gridBytes = cells * std::uint32_t(params.bins) * sizeof(float);
    bool reserved = true;
    // Reserve stands before the && so that every buffer is still tried after one has failed.
    for (std::size_t i = 0; i < m_buffers.size(); ++i) {
        const bool cellBuffer = i == CellValues || i == CellGuides;
        reserved = m_buffers[i].Reserve(cellBuffer ? cells * sizeof(float) : gridBytes, false) && reserved;
    }
    bool fresh = false;
    // The table's size is fixed, so one buffer serves every sigma and only its contents change. An
    // invalid buffer is dropped, to be made anew on the next call.
    if (!m_rangeTable) {
        CQelContext* context = CQelContext::GetCurrent();
        m_rangeTable.reset(context ? context->CreateBuffer(QelBufferStorage, QelMemoryStatic, kMatteRangeTableBytes) : nullptr);
        if (!m_rangeTable || !m_rangeTable->IsValid()) {
            m_rangeTable.reset();
            return false;
        }
        fresh = true;
    }
    // A new buffer is filled whatever sigma was last used. The sigma is recorded only once its
    // upload has succeeded, so a failed upload does not pass for the current table.
    if (fresh || VxMatteRangeSigmaChanged(params.rangeSigma, m_rangeSigma)) {
        const std::array<float, kVxMatteRangeTableSize> table = VxMatteRangeTable(params.rangeSigma);
        if (m_rangeTable->UploadData(0, table.data(), kMatteRangeTableBytes))
            m_rangeSigma = params.rangeSigma;
    }
    return reserved;
}

bool CVxMatteBilateralGrid::Filter(IVxVideoEffectResourceManager* manager, std::uint32_t variant,
    const SVxMatteParams& params, CQelBuffer* uniforms, const std::array<CQelSampler*, 2>& samplers,
    IVxVideoFrame* value, IVxVideoFrame* guide, IVxVideoFrame* target)
{
    // Columns are the width and rows the height of the small pictures, one pixel per cell.
    const SVxImagePosition cellsPosition { std::uint32_t(params.columns), std::uint32_t(params.rows), 0, 0 };
    CVxComPtr<IVxVideoFrame> cellValues;
    CVxComPtr<IVxVideoFrame> cellGuides;
    // The cell pictures take the target's pixel format, which the choice of load shader below
    // relies on. Nothing has been drawn yet when this fails.
    if (VxAllocateGpuFrame(manager, target->GetPixelFormat(), cellsPosition, { 1, 1 }, { 1, 1 }, &cellValues) < 0
        || VxAllocateGpuFrame(manager, target->GetPixelFormat(), cellsPosition, { 1, 1 }, { 1, 1 }, &cellGuides) < 0
        || !cellValues->GetTexture() || !cellGuides->GetTexture())
        return false;
    CVxSharedDrawPrograms* programs = manager->GetDrawingPrograms();
    SVxImagePosition targetPosition {};
    if (!programs || target->GetImagePosition(&targetPosition) < 0)
        return false;

    // A bilinear shrink of both pictures onto the cells.
    CQelGraphicsPipelineState* copy = programs->GetCopyProgram(variant ? 2 : 0)->pipeline.get();
    // The index picks the sampler as well: the value picture is read through the first, the guide
    // through the second.
    const std::pair<IVxVideoFrame*, IVxVideoFrame*> shrinks[] = { { value, cellValues.get() }, { guide, cellGuides.get() } };
    for (std::size_t i = 0; i < 2; ++i) {
        CQelTexture* source = shrinks[i].first->GetTexture();
        const SVxGpuDraw draw { copy, VxStandardQuad(programs, variant, source),
            { SQelResourceBinding::SampledTexture(0, QelStageMaskFragment, source, samplers[i]) } };
        VxRecordGpuPass(shrinks[i].second->GetTexture(), cellsPosition.width, cellsPosition.height, { draw }, false);
    }

    const std::uint32_t rows = std::uint32_t(params.rows);
    const std::uint32_t columns = std::uint32_t(params.columns);
    const std::uint32_t bins = std::uint32_t(params.bins);
    CQelBuffer* grid[GridBufferCount] = {};
    for (std::size_t i = 0; i < m_buffers.size(); ++i)
        grid[i] = m_buffers[i].Get();
    // The load shader has to suit the cell pictures' format, so half-float frames have their own.
    CQelComputePipelineState* load = m_compute[variant ? LoadHalfFloat : Load].get();
    const SQelResourceBinding block = SQelResourceBinding::UniformBuffer(0, QelStageMaskCompute, uniforms);
    // Copies one cell picture into a storage buffer. Groups run over rows first, then columns: 32
    // rows and 16 columns give 4 x 2 x 1.
    const auto loadInto = [&](IVxVideoFrame* frame, CQelBuffer* destination) {
        return SDispatch { load,
            { block,
                SQelResourceBinding::StorageImage(QelBindingReadOnlyImage, 1, QelStageMaskCompute, frame->GetTexture(), 0),
                Storage(QelBindingWriteOnlyStorageBuffer, 2, destination) },
            { rows / 8, columns / 8, 1 } };
    };
    // Has to be written before the loads, which read it from the block at binding 0.
    WriteTopLeft(uniforms, cellValues->GetTexture());
    // The two loads write different buffers and so can share a pass; the next stage reads both and
    // needs a pass of its own.
    RunComputePass({ loadInto(cellValues.get(), grid[CellValues]), loadInto(cellGuides.get(), grid[CellGuides]) });
    // Turns each cell into a weight and a weighted value per bin, from its guide and the range
    // table. Bins and rows share the first dimension: 4 bins x 8 rows / 8 is 4 groups.
    RunComputePass({ { m_compute[RangeValues].get(),
        { block, Storage(QelBindingReadOnlyStorageBuffer, 1, m_rangeTable.get()),
            Storage(QelBindingReadOnlyStorageBuffer, 2, grid[CellValues]),
            Storage(QelBindingReadOnlyStorageBuffer, 3, grid[CellGuides]),
            Storage(QelBindingWriteOnlyStorageBuffer, 4, grid[Weights]),
            Storage(QelBindingWriteOnlyStorageBuffer, 5, grid[WeightedValues]) },
        { bins * rows / 8, columns / 8, 1 } } });
    // The two blurs ping-pong through the scratch grids, so no dispatch reads what another writes.
    const auto blur = [&](EComputeStage stage, CQelBuffer* from, CQelBuffer* to, std::uint32_t lines) {
        return SDispatch { m_compute[stage].get(),
            { block, Storage(QelBindingReadOnlyStorageBuffer, 1, from), Storage(QelBindingReadWriteStorageBuffer, 2, to) },
            { bins, lines, 1 } };
    };
    RunComputePass({ blur(RecursiveX, grid[Weights], grid[ScratchWeights], rows),
        blur(RecursiveX, grid[WeightedValues], grid[ScratchValues], rows) });
    // Reads what the row blur left in the scratch grids and writes back to the first pair, which
    // is where the division looks for them.
    RunComputePass({ blur(RecursiveY, grid[ScratchWeights], grid[Weights], columns),
        blur(RecursiveY, grid[ScratchValues], grid[WeightedValues], columns) });
    // Divides in place, after both blurs, so that the spread of weights cancels out: a blurred
    // weighted value of 0.3 over a weight of 0.5 gives 0.6. WeightedValues then holds the filtered
    // grid.
    RunComputePass({ { m_compute[Divide].get(),
        { Storage(QelBindingReadWriteStorageBuffer, 0, grid[WeightedValues]),
            Storage(QelBindingReadOnlyStorageBuffer, 1, grid[Weights]) },
        { bins * rows / 8, columns / 8, 1 } } });

    CQelTexture* guideTexture = guide->GetTexture();
    // The loads are done with the flag, so it can now describe the full-size guide, which may be
    // stored the other way up from the cells.
    WriteTopLeft(uniforms, guideTexture);
    // Each target pixel looks up the grid by its position and its guide value, which brings the
    // coarse result back to full size along the guide's edges.
    const SVxGpuDraw slice { m_interpolate.Get(variant), VxStandardQuad(programs, variant, guideTexture),
        { SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, uniforms),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, guideTexture, samplers[0]),
            SQelResourceBinding::StorageBuffer(
                QelBindingReadOnlyStorageBuffer, 2, QelStageMaskFragment, grid[WeightedValues]) } };
    // A false result makes the caller stop iterating and keep the estimate it has.
    return VxRecordGpuPass(target->GetTexture(), targetPosition.width, targetPosition.height, { slice }, false);
}

void CVxMatteBilateralGrid::Release()
{
    for (CVxRefPtr<CQelComputePipelineState>& pipeline : m_compute)
        pipeline.reset();
    m_interpolate.Release();
    for (CVxGrowableBuffer& buffer : m_buffers)
        buffer.Release();
    m_rangeTable.reset();
    // Goes back to its starting value together with the table it described.
    m_rangeSigma = 0;
}
