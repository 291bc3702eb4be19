#include "CQelShaderDesc.h"

#include "CQelShaderStreamReader.h"

namespace {

// A count, then that many elements; a count of zero or less reads none.
template <typename Read> auto readList(CQelShaderStreamReader& reader, Read read)
{
    std::vector<decltype(read(reader))> list;
    for (int i = 0, count = reader.ReadCount(); i < count; ++i)
        list.push_back(read(reader));
    return list;
}

std::vector<std::int32_t> readArrayDims(CQelShaderStreamReader& reader)
{
    return readList(reader, [](CQelShaderStreamReader& r) { return r.ReadInt32(); });
}

SQelShaderInOutVariable readInOut(CQelShaderStreamReader& reader)
{
    SQelShaderInOutVariable variable;
    variable.name = reader.ReadBytes();
    variable.type = reader.ReadInt16();
    variable.location = reader.ReadInt16();
    variable.binding = reader.ReadInt16();
    variable.descriptorSet = reader.ReadInt16();
    variable.imageFormat = reader.ReadInt16();
    variable.imageFlags = reader.ReadInt32();
    variable.arrayDims = readArrayDims(reader);
    return variable;
}

// Struct members nest; a payload that nests deeper than any shader would is malformed, and reading
// it on would only exhaust the stack.
constexpr int kMaxStructDepth = 32;

SQelShaderBlockVariable readMember(CQelShaderStreamReader& reader, int depth = 0)
{
    SQelShaderBlockVariable member;
    member.name = reader.ReadBytes();
    member.type = reader.ReadInt16();
    member.offset = reader.ReadInt32();
    member.size = reader.ReadInt32();
    member.arrayDims = readArrayDims(reader);
    member.arrayStride = reader.ReadInt16();
    member.matrixStride = reader.ReadInt16();
    member.rowMajor = reader.ReadFlag();
    const int count = reader.ReadCount();
    if (count > 0 && depth == kMaxStructDepth) {
        reader.StopReading();
        return member;
    }
    for (int i = 0; i < count; ++i)
        member.structMembers.push_back(readMember(reader, depth + 1));
    return member;
}

std::vector<SQelShaderBlockVariable> readMembers(CQelShaderStreamReader& reader)
{
    return readList(reader, [](CQelShaderStreamReader& r) { return readMember(r); });
}

// Uniform and storage blocks share one record layout.
template <typename Block> Block readBlock(CQelShaderStreamReader& reader, std::int32_t Block::*size)
{
    Block block;
    block.blockName = reader.ReadBytes();
    block.instanceName = reader.ReadBytes();
    block.*size = reader.ReadInt32();
    block.binding = reader.ReadInt16();
    block.descriptorSet = reader.ReadInt16();
    block.members = readMembers(reader);
    return block;
}

SQelShaderPushConstantBlock readPushConstantBlock(CQelShaderStreamReader& reader)
{
    SQelShaderPushConstantBlock block;
    block.name = reader.ReadBytes();
    block.size = reader.ReadInt32();
    block.members = readMembers(reader);
    return block;
}

} // namespace

CQelShaderDesc* CQelShaderDesc::Create(CQelShaderStreamReader& reader, std::int32_t /*version*/)
{
    auto* desc = new CQelShaderDesc();
    desc->m_inputs = readList(reader, readInOut);
    desc->m_outputs = readList(reader, readInOut);
    desc->m_uniformBlocks
        = readList(reader, [](CQelShaderStreamReader& r) { return readBlock(r, &SQelShaderUniformBlock::size); });
    desc->m_pushConstantBlocks = readList(reader, readPushConstantBlock);
    desc->m_storageBlocks
        = readList(reader, [](CQelShaderStreamReader& r) { return readBlock(r, &SQelShaderStorageBlock::knownSize); });
    desc->m_samplers = readList(reader, readInOut);
    desc->m_storageImages = readList(reader, readInOut);
    for (std::int32_t& side : desc->m_localSize)
        side = reader.ReadInt32();
    return desc;
}

bool CQelShaderDesc::IsEmpty() const
{
    return m_inputs.empty() && m_outputs.empty() && m_uniformBlocks.empty() && m_pushConstantBlocks.empty()
        && m_storageBlocks.empty() && m_samplers.empty() && m_storageImages.empty();
}

CVxByteArray QelFlattenShaderSource(const CVxByteArray& source, const CQelShaderDesc* desc)
{
    return desc ? desc->FlattenUniformBlocks(source, false) : source;
}
