#pragma once

#include "NetModel_generated.h"

#include <cstdint>
#include <string>
#include <vector>

// Writes network model buffers for the tests: tensors are named as they are first used, ops are
// appended in model order, and finish() gives the bytes. The malformed* functions give buffers that
// acceptance must refuse, each for one reason.
class NetBuilder {
public:
    // The index of the named tensor, added when new.
    int tensor(const std::string& name);
    NetBuilder& input(const std::string& output, const std::vector<int>& dims,
        MnNet::DataType type = MnNet::DataType::DT_FLOAT,
        MnNet::MnNetDataFormat format = MnNet::MnNetDataFormat::NC4HW4);
    NetBuilder& convertTensor(const std::string& input, const std::string& output, MnNet::MnNetDataFormat source,
        MnNet::MnNetDataFormat dest);
    // An op without parameters.
    NetBuilder& op(MnNet::OpType type, const std::vector<std::string>& inputs, const std::vector<std::string>& outputs);
    NetBuilder& opWithoutOutputs(MnNet::OpType type);
    NetBuilder& outputs(const std::vector<std::string>& names);
    std::vector<std::uint8_t> finish();
    std::vector<std::uint8_t> finishWithoutOplist();

    flatbuffers::FlatBufferBuilder& builder() { return m_builder; }
    // Appends an op whose parameter table the caller has built.
    NetBuilder& op(MnNet::OpType type, const std::vector<std::string>& inputs, const std::vector<std::string>& outputs,
        MnNet::OpParameter parameterType, flatbuffers::Offset<void> parameters);

private:
    flatbuffers::Offset<flatbuffers::Vector<std::int32_t>> indexes(const std::vector<std::string>& names);
    std::string nextOpName();
    std::vector<std::uint8_t> finishNet(bool withOplist);

    flatbuffers::FlatBufferBuilder m_builder;
    std::vector<std::string> m_tensorNames;
    std::vector<flatbuffers::Offset<MnNet::Op>> m_ops;
    std::vector<std::string> m_outputNames;
};

std::vector<std::uint8_t> malformedTooShort();
// Cut in half.
std::vector<std::uint8_t> malformedTruncated();
// The root offset points one byte past a table, off its alignment.
std::vector<std::uint8_t> malformedMisalignedRoot();
// An op whose parameter tag is one past the schema's last member.
std::vector<std::uint8_t> malformedParameterTag();
// A net of `ops` ops without parameters sharing one output list: ops + 1 tables.
std::vector<std::uint8_t> netOfManyOps(int ops);
