#pragma once

#include "CMnBackendRegistry.h"
#include "CMnCpuBackend.h"
#include "CMnTensor.h"
#include "NetModel_generated.h"

#include <cstdint>
#include <vector>

// One op of the given type in a net of its own, kept alive with its bytes, for creating executions.
class CMnTestOp {
public:
    explicit CMnTestOp(int type)
    {
        flatbuffers::FlatBufferBuilder builder;
        const auto name = builder.CreateString("probe");
        builder.Finish(
            MnNet::CreateOp(builder, 0, MnNet::OpParameter::NONE, 0, name, 0, static_cast<MnNet::OpType>(type)));
        m_bytes.assign(builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize());
    }
    const MnNet::Op* get() const { return flatbuffers::GetRoot<MnNet::Op>(m_bytes.data()); }

private:
    std::vector<std::uint8_t> m_bytes;
};

// A CPU backend made as the engine makes it, through its creator.
inline CMnRefPtr<CMnCpuBackend> makeCpuBackend(int threads, std::uint64_t flags = 0, int powerMode = 0)
{
    CMnBackendConfig config;
    config.powerMode = powerMode;
    config.flags = flags;
    CMnBackendInfo info;
    info.threadCount = threads;
    info.config = &config;
    return CMnRefPtr<CMnCpuBackend>(
        static_cast<CMnCpuBackend*>(getBackendCreator(CMnForwardType::Cpu)->OnCreate(info)));
}
