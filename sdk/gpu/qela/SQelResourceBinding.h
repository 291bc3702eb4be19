#pragma once

#include <cstdint>

class CQelBuffer;
class CQelResource;
class CQelSampler;
class CQelTexture;

enum EQelShaderStageMask : std::uint32_t { QelStageMaskVertex = 1, QelStageMaskFragment = 2, QelStageMaskCompute = 4 };

enum EQelBindingKind : std::int32_t {
    QelBindingUniformBuffer = 0,
    QelBindingSampledTexture = 1,
    QelBindingReadOnlyImage = 2,
    QelBindingWriteOnlyImage = 3,
    QelBindingReadWriteImage = 4,
    QelBindingReadOnlyStorageBuffer = 5,
    QelBindingWriteOnlyStorageBuffer = 6,
    QelBindingReadWriteStorageBuffer = 7,
};

// One entry of a shader's resource bindings. It holds no references: the bindings object made
// from it does.
struct SQelResourceBinding {
    // A size of 0 binds the whole buffer.
    static SQelResourceBinding UniformBuffer(
        std::int32_t binding, std::uint32_t stages, CQelBuffer* buffer, std::int32_t offset = 0, std::int32_t size = 0);
    static SQelResourceBinding SampledTexture(
        std::int32_t binding, std::uint32_t stages, CQelTexture* texture, CQelSampler* sampler);
    // Kinds 2 to 4.
    static SQelResourceBinding StorageImage(
        std::int32_t kind, std::int32_t binding, std::uint32_t stages, CQelTexture* texture, std::int32_t level);
    // Kinds 5 to 7.
    static SQelResourceBinding StorageBuffer(
        std::int32_t kind, std::int32_t binding, std::uint32_t stages, CQelBuffer* buffer);

    bool IsImage() const { return kind >= QelBindingReadOnlyImage && kind <= QelBindingReadWriteImage; }

    std::int32_t binding = 0;
    std::uint32_t stages = 0;
    std::int32_t kind = QelBindingUniformBuffer;
    CQelResource* resource = nullptr;
    CQelSampler* sampler = nullptr; // sampled textures
    std::int32_t offset = 0; // uniform buffers
    std::int32_t size = 0; // uniform buffers
    std::int32_t level = 0; // storage images
};
