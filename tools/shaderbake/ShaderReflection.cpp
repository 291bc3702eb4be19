/*
 * Reads a SPIR-V module with SPIRV-Cross and describes its inputs, outputs, blocks, samplers and
 * images as the records a collection stores. CReflector parses the module once, then walks each
 * resource list, translating types to Qel codes and blocks to trees of members. Whatever the codes
 * cannot express throws with the name of the variable, so a shader is described completely or not
 * at all. In the type helpers a code of 0 means "no such type", and typeCode turns it into the
 * exception.
 */
#include "ShaderReflection.h"

#include <spirv_cross/spirv_cross.hpp>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

using spirv_cross::SPIRType;

// Counts up from the scalar's code, which relies on the codes of one to four components being
// consecutive: a vec3 is QelTypeFloat + 2.
std::int32_t vectorCode(std::int32_t first, const SPIRType& type)
{
    if (type.columns != 1 || type.vecsize < 1 || type.vecsize > 4)
        return 0;
    return first + std::int32_t(type.vecsize) - 1;
}

// One column means a scalar or vector. Of the matrices only square ones have codes, so a mat3x4
// gives 0.
std::int32_t matrixCode(const SPIRType& type)
{
    if (type.columns == 1)
        return vectorCode(QelTypeFloat, type);
    if (type.columns != type.vecsize)
        return 0;
    switch (type.columns) {
    case 2:
        return QelTypeMat2;
    case 3:
        return QelTypeMat3;
    case 4:
        return QelTypeMat4;
    }
    return 0;
}

// Array and multisampled images have no code, nor do dimensions other than those tested; a cube is
// accepted only when sampled.
std::int32_t imageCode(const SPIRType& type, bool sampled)
{
    if (type.image.arrayed || type.image.ms)
        return 0;
    if (sampled && type.image.dim == spv::Dim2D)
        return QelTypeSampler2D;
    if (sampled && type.image.dim == spv::DimCube)
        return QelTypeSamplerCube;
    return !sampled && type.image.dim == spv::Dim2D ? QelTypeImage2D : 0;
}

// Looks at the element type alone; array dimensions are recorded separately by the callers. The
// name serves only the error message.
std::int32_t typeCode(const SPIRType& type, const std::string& name)
{
    std::int32_t code = 0;
    switch (type.basetype) {
    case SPIRType::Float:
        code = matrixCode(type);
        break;
    case SPIRType::Int:
        code = vectorCode(QelTypeInt, type);
        break;
    case SPIRType::UInt:
        code = vectorCode(QelTypeUInt, type);
        break;
    case SPIRType::Boolean:
        code = vectorCode(QelTypeBool, type);
        break;
    case SPIRType::Struct:
        code = QelTypeStruct;
        break;
    case SPIRType::SampledImage:
        code = imageCode(type, true);
        break;
    case SPIRType::Image:
        code = imageCode(type, false);
        break;
    default:
        break;
    }
    if (code == 0)
        throw std::runtime_error("'" + name + "' has a type that shader collections cannot describe");
    return code;
}

// Outermost dimension first, as the source declares them.
std::vector<std::int32_t> arrayDimsOf(const SPIRType& type)
{
    // SPIRV-Cross keeps the innermost dimension first: `float a[2][3]` arrives as {3, 2} and
    // leaves as {2, 3}. An unsized dimension stays 0.
    std::vector<std::int32_t> dims(type.array.begin(), type.array.end());
    std::reverse(dims.begin(), dims.end());
    return dims;
}

CVxByteArray bytesOf(const std::string& text)
{
    return CVxByteArray(text.data(), int(text.size()));
}

// Owns the parsed module. The SPIRType references in its methods point into m_compiler, so they
// are valid only while the reflector lives.
class CReflector {
public:
    explicit CReflector(const std::vector<std::uint32_t>& spirv)
        : m_compiler(spirv)
    {
    }

    SShaderInterface Run()
    {
        const spirv_cross::ShaderResources resources = m_compiler.get_shader_resources();
        SShaderInterface interface;
        // SPIRV-Cross leaves built-ins such as gl_Position out of these lists, so only the
        // shader's own variables are recorded.
        for (const auto& input : resources.stage_inputs)
            interface.inputs.push_back(Variable(input));
        for (const auto& output : resources.stage_outputs)
            interface.outputs.push_back(Variable(output));
        for (const auto& block : resources.uniform_buffers)
            interface.uniformBlocks.push_back(ReadBlock<SQelShaderUniformBlock>(block, &SQelShaderUniformBlock::size));
        for (const auto& block : resources.push_constant_buffers)
            interface.pushConstantBlocks.push_back(PushConstantBlock(block));
        for (const auto& block : resources.storage_buffers)
            interface.storageBlocks.push_back(
                ReadBlock<SQelShaderStorageBlock>(block, &SQelShaderStorageBlock::knownSize));
        for (const auto& sampler : resources.sampled_images)
            interface.samplers.push_back(Variable(sampler));
        for (const auto& image : resources.storage_images)
            interface.storageImages.push_back(StorageImage(image));
        // Only compute stages declare a local size; for others the record keeps its zeros.
        // Arguments 0, 1 and 2 are x, y and z.
        if (m_compiler.get_execution_model() == spv::ExecutionModelGLCompute) {
            for (std::uint32_t i = 0; i < 3; ++i)
                interface.localSize[i]
                    = std::int32_t(m_compiler.get_execution_mode_argument(spv::ExecutionModeLocalSize, i));
        }
        return interface;
    }

private:
    // get_decoration gives 0 for a missing decoration, so presence is asked first to tell an
    // explicit 0 from none.
    std::int32_t DecorationOr(spirv_cross::ID id, spv::Decoration decoration, std::int32_t none) const
    {
        return m_compiler.has_decoration(id, decoration) ? std::int32_t(m_compiler.get_decoration(id, decoration))
                                                         : none;
    }

    SQelShaderInOutVariable Variable(const spirv_cross::Resource& resource) const
    {
        // type_id, not base_type_id, because it is the one that carries the array dimensions.
        const SPIRType& type = m_compiler.get_type(resource.type_id);
        SQelShaderInOutVariable variable;
        variable.name = bytesOf(resource.name);
        variable.type = typeCode(type, resource.name);
        variable.location = DecorationOr(resource.id, spv::DecorationLocation, -1);
        variable.binding = DecorationOr(resource.id, spv::DecorationBinding, -1);
        variable.descriptorSet = DecorationOr(resource.id, spv::DecorationDescriptorSet, -1);
        variable.arrayDims = arrayDimsOf(type);
        return variable;
    }

    // Starts from the common description and adds the format, which SPIR-V keeps in the image
    // type. An image declared without a format throws as well.
    SQelShaderInOutVariable StorageImage(const spirv_cross::Resource& resource) const
    {
        SQelShaderInOutVariable image = Variable(resource);
        switch (m_compiler.get_type(resource.type_id).image.format) {
        case spv::ImageFormatRgba8:
            image.imageFormat = QelImageFormatRGBA8;
            break;
        // Half-float frames bind their textures as such: desktop GL cannot read them as rgba8.
        case spv::ImageFormatRgba16f:
            image.imageFormat = QelImageFormatRGBA16F;
            break;
        default:
            throw std::runtime_error(
                "storage image '" + resource.name + "' is neither rgba8 nor rgba16f, the formats collections describe");
        }
        return image;
    }

    // Describes a struct's members in declaration order, calling itself for nested structs.
    // Offsets, strides and row order are asked of the containing struct by index, because SPIR-V
    // attaches the layout to the member's place rather than to its type.
    std::vector<SQelShaderBlockVariable> Members(const SPIRType& block) const
    {
        std::vector<SQelShaderBlockVariable> members;
        for (std::uint32_t i = 0; i < block.member_types.size(); ++i) {
            const SPIRType& type = m_compiler.get_type(block.member_types[i]);
            SQelShaderBlockVariable member;
            const std::string name = m_compiler.get_member_name(block.self, i);
            member.name = bytesOf(name);
            member.type = typeCode(type, name);
            member.offset = std::int32_t(m_compiler.type_struct_member_offset(block, i));
            // The outermost dimension is last in this list, and 0 there marks an unsized array
            // such as `float data[]`, whose size is known only from the bound buffer.
            const bool runtimeArray = !type.array.empty() && type.array.back() == 0;
            member.size = runtimeArray ? 0 : std::int32_t(m_compiler.get_declared_struct_member_size(block, i));
            member.arrayDims = arrayDimsOf(type);
            // The two stride queries throw when the member has no such decoration, so each is made
            // only for arrays or matrices; otherwise the record keeps its default.
            if (!type.array.empty())
                member.arrayStride = std::int32_t(m_compiler.type_struct_member_array_stride(block, i));
            if (type.columns > 1)
                member.matrixStride = std::int32_t(m_compiler.type_struct_member_matrix_stride(block, i));
            member.rowMajor = m_compiler.has_member_decoration(block.self, i, spv::DecorationRowMajor);
            // An array of structs lists the fields of one element; arrayDims and arrayStride tell
            // how it repeats.
            if (type.basetype == SPIRType::Struct)
                member.structMembers = Members(type);
            members.push_back(std::move(member));
        }
        return members;
    }

    // Serves uniform and storage blocks alike; the member pointer says which field of T takes the
    // size.
    template <typename T> T ReadBlock(const spirv_cross::Resource& resource, std::int32_t T::*size) const
    {
        const SPIRType& type = m_compiler.get_type(resource.base_type_id);
        // Asked by id because resource.name can fall back to the block's name, which would hide a
        // missing instance name.
        const std::string instance = m_compiler.get_name(resource.id);
        const std::string blockName = m_compiler.get_name(resource.base_type_id);
        if (instance.empty())
            throw std::runtime_error("block '" + blockName + "' needs an instance name");
        T block;
        block.blockName = bytesOf(blockName);
        block.instanceName = bytesOf(instance);
        // An unsized array at the end adds nothing: `vec4 head; float data[];` gives 16.
        block.*size = std::int32_t(m_compiler.get_declared_struct_size(type));
        // Blocks fall back to 0 here, where plain variables use -1.
        block.binding = DecorationOr(resource.id, spv::DecorationBinding, 0);
        block.descriptorSet = DecorationOr(resource.id, spv::DecorationDescriptorSet, 0);
        block.members = Members(type);
        return block;
    }

    SQelShaderPushConstantBlock PushConstantBlock(const spirv_cross::Resource& resource) const
    {
        const SPIRType& type = m_compiler.get_type(resource.base_type_id);
        SQelShaderPushConstantBlock block;
        // The single name stored is that of the instance, not of the block type.
        block.name = bytesOf(m_compiler.get_name(resource.id));
        block.size = std::int32_t(m_compiler.get_declared_struct_size(type));
        block.members = Members(type);
        return block;
    }

    spirv_cross::Compiler m_compiler;
};

} // namespace

// Uses a fresh reflector for each call, so nothing carries over between shaders. Errors raised by
// SPIRV-Cross pass through to the caller.
SShaderInterface ReflectShaderInterface(const std::vector<std::uint32_t>& spirv)
{
    return CReflector(spirv).Run();
}
