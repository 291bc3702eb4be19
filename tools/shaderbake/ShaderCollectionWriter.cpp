/*
 * Serialises a shader collection into a byte string and wraps such a payload in a compressed file.
 * The encoder passes one CPayload through small writers, each appending its record's fields; the
 * order of those calls is the format, with no tags or padding between fields. Reordering, adding
 * or dropping a call therefore shifts everything after it for a reader. Compression is a separate
 * step that takes the finished payload.
 */
#include "ShaderCollectionWriter.h"

#include <stdexcept>

#include <zlib.h>

namespace {

// Append-only buffer that builds numbers by shifting, so the bytes come out the same whatever the
// byte order of the host.
class CPayload {
public:
    // Keeps the low 16 bits, low byte first: 0x1234 becomes 34 12, and -1, which reflection uses
    // for an absent location, becomes FF FF.
    void Int16(std::int32_t value)
    {
        m_bytes += char(value & 0xFF);
        m_bytes += char((value >> 8) & 0xFF);
    }
    void Int32(std::int32_t value)
    {
        // The unsigned cast keeps the shifts free of sign extension for negative values.
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes += char((std::uint32_t(value) >> shift) & 0xFF);
    }
    void Flag(bool value) { m_bytes += char(value ? 1 : 0); }
    void Bytes(const char* data, std::size_t size)
    {
        Int32(std::int32_t(size));
        m_bytes.append(data, size);
    }
    void Bytes(const CVxByteArray& bytes) { Bytes(bytes.constData(), std::size_t(bytes.size())); }
    void Bytes(const std::string& bytes) { Bytes(bytes.data(), bytes.size()); }
    // A 16-bit count; collections never hold more of anything.
    template <typename List> void Count(const List& list)
    {
        // The limit is that of a signed 16-bit number: 32767 elements pass, 32768 throw.
        if (list.size() > 0x7FFF)
            throw std::runtime_error("too many elements for a 16-bit count");
        Int16(std::int32_t(list.size()));
    }

    // Moves the bytes out, so this is the last call on a payload.
    std::string Take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

void writeDims(CPayload& out, const std::vector<std::int32_t>& dims)
{
    out.Count(dims);
    for (std::int32_t size : dims)
        out.Int32(size);
}

void writeInOut(CPayload& out, const SQelShaderInOutVariable& variable)
{
    out.Bytes(variable.name);
    out.Int16(variable.type);
    out.Int16(variable.location);
    out.Int16(variable.binding);
    out.Int16(variable.descriptorSet);
    out.Int16(variable.imageFormat);
    out.Int32(variable.imageFlags);
    writeDims(out, variable.arrayDims);
}

// Recurses into struct fields. The field count is written for plain members too, as zero, which
// ends the recursion and keeps one layout for all members.
void writeMember(CPayload& out, const SQelShaderBlockVariable& member)
{
    out.Bytes(member.name);
    out.Int16(member.type);
    out.Int32(member.offset);
    out.Int32(member.size);
    writeDims(out, member.arrayDims);
    out.Int16(member.arrayStride);
    out.Int16(member.matrixStride);
    out.Flag(member.rowMajor);
    out.Count(member.structMembers);
    for (const SQelShaderBlockVariable& field : member.structMembers)
        writeMember(out, field);
}

void writeMembers(CPayload& out, const std::vector<SQelShaderBlockVariable>& members)
{
    out.Count(members);
    for (const SQelShaderBlockVariable& member : members)
        writeMember(out, member);
}

// The size is a parameter because uniform blocks call it size and storage blocks knownSize.
template <typename Block> void writeBlock(CPayload& out, const Block& block, std::int32_t size)
{
    out.Bytes(block.blockName);
    out.Bytes(block.instanceName);
    out.Int32(size);
    out.Int16(block.binding);
    out.Int16(block.descriptorSet);
    writeMembers(out, block.members);
}

template <typename List, typename Write> void writeList(CPayload& out, const List& list, Write write)
{
    out.Count(list);
    for (const auto& element : list)
        write(out, element);
}

void writeInterface(CPayload& out, const SShaderInterface& interface)
{
    writeList(out, interface.inputs, writeInOut);
    writeList(out, interface.outputs, writeInOut);
    writeList(out, interface.uniformBlocks,
        [](CPayload& o, const SQelShaderUniformBlock& block) { writeBlock(o, block, block.size); });
    // Push constant blocks have a single name and neither binding nor descriptor set, so they
    // cannot go through writeBlock.
    writeList(out, interface.pushConstantBlocks, [](CPayload& o, const SQelShaderPushConstantBlock& block) {
        o.Bytes(block.name);
        o.Int32(block.size);
        writeMembers(o, block.members);
    });
    writeList(out, interface.storageBlocks,
        [](CPayload& o, const SQelShaderStorageBlock& block) { writeBlock(o, block, block.knownSize); });
    writeList(out, interface.samplers, writeInOut);
    writeList(out, interface.storageImages, writeInOut);
    // No count goes before these: there are three for every stage.
    for (std::int32_t side : interface.localSize)
        out.Int32(side);
}

// Shared by variants and binding maps, so that both carry the same key layout.
template <typename Keyed> void writeKey(CPayload& out, const Keyed& keyed)
{
    out.Int32(keyed.sourceKind);
    out.Int32(keyed.version);
    out.Int32(keyed.keyFlags);
}

} // namespace

std::string EncodeShaderCollection(const SShaderCollection& collection)
{
    CPayload out;
    out.Int16(collection.version);
    out.Int16(collection.stage);
    writeInterface(out, collection.interface);
    writeList(out, collection.variants, [](CPayload& o, const SShaderVariant& variant) {
        writeKey(o, variant);
        o.Bytes(variant.source);
        o.Bytes(variant.entryPoint);
        o.Int32(variant.flags);
    });
    writeList(out, collection.bindingMaps, [](CPayload& o, const SShaderBindingMap& map) {
        writeKey(o, map);
        o.Count(map.entries);
        for (const auto& entry : map.entries) {
            for (std::int16_t value : entry)
                o.Int16(value);
        }
    });
    return out.Take();
}

std::string CompressShaderPayload(const std::string& payload)
{
    // compressBound gives the worst case, so the output cannot run out of room. compress2 reads
    // the variable as the capacity and overwrites it with the real size, which the resize below
    // relies on.
    uLongf compressedSize = compressBound(uLong(payload.size()));
    std::string file(4 + compressedSize, '\0');
    const std::uint32_t length = std::uint32_t(payload.size());
    // Highest byte first, unlike the numbers in the payload: a length of 300 gives 00 00 01 2C.
    for (int i = 0; i < 4; ++i)
        file[std::size_t(i)] = char((length >> (24 - 8 * i)) & 0xFF);
    if (compress2(reinterpret_cast<Bytef*>(&file[4]), &compressedSize, reinterpret_cast<const Bytef*>(payload.data()),
            uLong(payload.size()), Z_BEST_COMPRESSION)
        != Z_OK)
        throw std::runtime_error("zlib cannot compress the payload");
    file.resize(4 + compressedSize);
    return file;
}
