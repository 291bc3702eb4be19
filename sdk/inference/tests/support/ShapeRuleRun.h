#pragma once

#include "CMnSizeComputer.h"
#include "CMnTensor.h"
#include "LogCapture.h"
#include "NetBuilder.h"

#include <functional>
#include <string>
#include <vector>

// One op with the parameter table that `table` writes, run through shape inference.
struct SRuleRun {
    bool computed = false;
    std::string log;
    std::vector<int> shape;
    CMnElementType type;
    CMnDimensionFormat format = CMnDimensionFormat::Unknown;
};

using ParameterWriter = std::function<flatbuffers::Offset<void>(flatbuffers::FlatBufferBuilder&)>;

inline SRuleRun runRule(MnNet::OpType type, MnNet::OpParameter member, const ParameterWriter& table,
    const std::vector<CMnTensor*>& inputs)
{
    NetBuilder builder;
    const auto parameters = table(builder.builder());
    const std::vector<std::uint8_t> bytes = builder.op(type, {}, {}, member, parameters).finish();
    const MnNet::Op* op = MnNet::GetNet(bytes.data())->oplists()->Get(0);
    CMnRefPtr<CMnTensor> output(new CMnTensor(0, CMnDimensionFormat::NCHW));
    SRuleRun run;
    run.log = engineLogOf([&] { run.computed = CMnSizeComputer::computeOutputSize(op, inputs, { output.get() }); });
    run.shape = output->shape();
    run.type = output->elementType();
    run.format = output->format();
    return run;
}
