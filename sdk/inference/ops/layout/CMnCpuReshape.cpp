#include "CMnCpuReshape.h"

#include "MnLayoutScratch_p.h"
#include "NetModel_generated.h"
#include "VxcLog.h"

#include <cstring>

CMnCpuReshape::CMnCpuReshape(CMnBackend* backend, CMnDimensionFormat layout)
    : CMnExecution(backend)
    , m_layout(layout)
{
}

CMnErrorCode CMnCpuReshape::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& input = *inputs[0];
    const CMnTensor& output = *outputs[0];
    m_flat.reset();
    m_inputView.reset();
    m_outputView.reset();
    if (input.format() != CMnDimensionFormat::NC4HW4) {
        if (output.size() < input.size()) {
            VxcLogf("Reshape output of %lld bytes cannot hold %lld!", static_cast<long long>(output.size()),
                static_cast<long long>(input.size()));
            return CMnErrorCode::SizeError;
        }
        return CMnErrorCode::NoError;
    }
    // Counted without the padding lanes of either side.
    const CMnRefPtr<CMnTensor> denseInput(new CMnTensor(input, m_layout, false));
    const CMnRefPtr<CMnTensor> denseOutput(new CMnTensor(output, m_layout, false));
    const std::int64_t count = denseInput->elementCount();
    if (count != denseOutput->elementCount() || input.elementType() != output.elementType()) {
        VxcLogf("Reshape of %lld elements into %lld of another size!", static_cast<long long>(count),
            static_cast<long long>(denseOutput->elementCount()));
        return CMnErrorCode::SizeError;
    }
    m_flat.reset(CMnTensor::createDevice({ 1, static_cast<int>(count) }, input.elementType(), CMnDimensionFormat::NCHW));
    if (!planRunScratch(backend(), *m_flat))
        return CMnErrorCode::OutOfMemory;
    m_inputView = denseInput;
    m_outputView = denseOutput;
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnCpuReshape::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& input = *inputs[0];
    CMnTensor& output = *outputs[0];
    if (!m_flat) {
        std::memcpy(output.host(), input.host(), static_cast<std::size_t>(input.size()));
        return CMnErrorCode::NoError;
    }
    m_inputView->setHost(m_flat->host());
    m_outputView->setHost(m_flat->host());
    const CMnErrorCode code = backend()->OnCopyBuffer(input, *m_inputView);
    if (code != CMnErrorCode::NoError)
        return code;
    return backend()->OnCopyBuffer(*m_outputView, output);
}

CMnExecution* CMnCpuReshapeCreator::OnCreate(
    const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&, const MnNet::Op* op, CMnBackend* backend) const
{
    int layout = static_cast<int>(MnNet::MnNetDataFormat::NCHW);
    if (op->main_type() == MnNet::OpParameter::Reshape && op->main_as_Reshape())
        layout = static_cast<int>(op->main_as_Reshape()->dimType());
    return new CMnCpuReshape(backend, dimensionFormatFromModel(layout));
}
