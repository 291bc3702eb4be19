#include "CMnCpuConst.h"

#include "CMnTensor.h"
#include "MnOpParameters_p.h"
#include "VxcLog.h"

#include <cstring>

namespace {

struct SConstValues {
    const void* data = nullptr;
    std::int64_t bytes = 0;
};

template <typename T> SConstValues constArray(const flatbuffers::Vector<T>* values)
{
    if (!values)
        return {};
    return { values->data(), static_cast<std::int64_t>(values->size()) * static_cast<std::int64_t>(sizeof(T)) };
}

// The values that fill the output; null data, after a log line, when they cannot.
SConstValues constValuesFor(const MnNet::Op* op, const CMnTensor& output)
{
    const auto* blob = opParameters<MnNet::Blob>(op);
    if (!blob)
        return {};
    SConstValues values;
    switch (blob->dataType()) {
    case MnNet::DataType::DT_FLOAT:
        values = constArray(blob->float32s());
        break;
    case MnNet::DataType::DT_INT32:
        values = constArray(blob->int32s());
        break;
    case MnNet::DataType::DT_QUINT8:
        values = constArray(blob->uint8s());
        break;
    default:
        break;
    }
    if (!values.data) {
        VxcLogf("Op %s holds no values of data type %d!", modelOpName(op), static_cast<int>(blob->dataType()));
        return {};
    }
    if (values.bytes < output.size()) {
        VxcLogf("Op %s holds %lld bytes where its output needs %lld!", modelOpName(op),
            static_cast<long long>(values.bytes), static_cast<long long>(output.size()));
        return {};
    }
    return values;
}

} // namespace

CMnCpuConst::CMnCpuConst(CMnBackend* backend, const MnNet::Op* op)
    : CMnExecution(backend)
    , m_op(op)
{
}

CMnErrorCode CMnCpuConst::OnResize(const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>& outputs)
{
    CMnTensor& output = *outputs[0];
    const SConstValues values = constValuesFor(m_op, output);
    if (!values.data)
        return CMnErrorCode::SizeError;
    std::memcpy(output.host(), values.data, static_cast<std::size_t>(output.size()));
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnCpuConst::OnExecute(const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&)
{
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuConstCreator::OnCreate(
    const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>& outputs, const MnNet::Op* op, CMnBackend* backend) const
{
    if (outputs.empty() || !constValuesFor(op, *outputs[0]).data)
        return nullptr;
    return new CMnCpuConst(backend, op);
}
