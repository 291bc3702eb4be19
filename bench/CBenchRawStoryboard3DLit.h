#pragma once

#include "CVxRefCountedObjBase.h"
#include "VxOpenGL.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CQelGraphicsPipelineState;
class CQelOglContext;
class CQelTexture;
struct SBenchRgbaPicture;

// A lit "storyboard3d" scene of front-facing textured planes in standard shading, drawn in plain
// GL calls with the effect's own baked programs: the depth maps of the shadow-casting directional
// lights, then the lit planes over an opaque black frame with a depth buffer. The scene is read
// and evaluated once, so that every draw does only the GL work; the matrices and blocks are those
// the effect computes. Lives on the benchmark thread.
class CBenchRawStoryboard3DLit {
public:
    // The scene is a "storyboard3d" description whose planes show the clip; time in milliseconds.
    CBenchRawStoryboard3DLit(const SBenchRgbaPicture& clip, const std::string& scene, double time);
    ~CBenchRawStoryboard3DLit();
    CBenchRawStoryboard3DLit(const CBenchRawStoryboard3DLit&) = delete;
    CBenchRawStoryboard3DLit& operator=(const CBenchRawStoryboard3DLit&) = delete;

    // Empty when ready; else what failed.
    const std::string& error() const { return m_error; }
    // Between BeginExternalGL and EndExternalGL; waits for the frame.
    void draw();
    GLuint target() const;

    static constexpr std::size_t kMaxLights = 3;

    struct SPlane {
        std::vector<std::uint8_t> vertexBlock;
        std::vector<std::uint8_t> fragmentBlock;
        std::vector<std::uint8_t> shadowVertexBlocks[kMaxLights];
        bool receives = false;
        bool casts = false;
    };
    struct SShadowLight {
        std::size_t slot = 0;
        float bias = 0;
        float slopeScaledBias = 0;
    };

private:
    bool readScene(const std::string& scene, double time, int width, int height);
    bool makePrograms();
    bool makeObjects();
    void drawShadowMap(const SShadowLight& light);

    CQelOglContext* m_context;
    int m_width;
    int m_height;
    int m_shadowSize = 0;
    CVxRefPtr<CQelTexture> m_clip;
    CVxRefPtr<CQelTexture> m_output;
    std::array<CVxRefPtr<CQelTexture>, kMaxLights> m_shadowMaps;
    CVxRefPtr<CQelTexture> m_noShadow;
    CVxRefPtr<CQelGraphicsPipelineState> m_lit;
    CVxRefPtr<CQelGraphicsPipelineState> m_shadow;
    std::vector<SPlane> m_planes;
    std::vector<SShadowLight> m_shadowLights;
    std::vector<std::uint8_t> m_lightBlock;
    std::vector<std::uint8_t> m_shadowBlock;
    std::vector<std::uint8_t> m_unshadowedBlock;
    std::vector<float> m_positionsNormals;
    std::vector<float> m_textureCoordinates;
    std::vector<std::uint16_t> m_indices;
    // GL names: the mesh's buffers, the shared blocks, then each plane's blocks.
    std::vector<GLuint> m_buffers;
    std::array<GLuint, 2> m_vertexArrays {}; // the depth passes', the lit pass's
    GLuint m_depth = 0;
    std::array<GLuint, 1 + kMaxLights> m_framebuffers {}; // the frame, then each light's depth map
    std::array<GLuint, 2> m_samplers {}; // the clip's linear, the depth maps' nearest
    std::string m_error;
};
