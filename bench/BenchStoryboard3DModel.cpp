// "storyboard3d" drawing one model layer on a 1920 x 1080 frame: a 60,000-vertex grid skinned to 64
// bones, four influences a vertex, the bones on the GPU, unshaded, depth-tested; beside the same
// vertex streams drawn in plain GL calls with the effect's program and its bone block, both
// waited for:
//   BuiltinEffect/Storyboard3DModel/Vx  the scene evaluated, the pose and bone window written and
//                                       the model drawn; prints ms;
//   BuiltinEffect/Storyboard3DModel/GL  the blocks uploaded and the grid drawn; prints ms, vx/gl
//                                       and the pixels that differ between the two sides of one
//                                       frame ("differing").
// The bones rest where their offsets put them, so that the bench writes both sides' positions
// alike; the skinning still reads every influence's matrix.
// Run pinned to two idle cores with llvmpipe on two threads, for example
//   taskset -c 0,1 env LP_NUM_THREADS=2 build/bench/bench/tarnelo_bench --benchmark_filter=Storyboard3DModel
#include "BenchMemberUniforms.h"
#include "BenchTexelCompare.h"
#include "CBenchEffectRenderer.h"
#include "CBenchFolder.h"
#include "CBenchRawGlObjects.h"
#include "CQelOglGraphicsPipelineState.h"
#include "CQelTexture.h"
#include "CVxOpenGLFunctionTable.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "LoadQelShaderStage.h"
#include "Model3DFiles.h"
#include "QelBenchContext.h"
#include "QelTextureFormat.h"
#include "SBenchRgbaPicture.h"
#include "SQelGraphicsPipelineDesc.h"
#include "SQelOglProgram.h"
#include "SVx3DModelRecords.h"
#include "SVxStoryboard3DProgramKey.h"
#include "VxBenchFigures.h"
#include "VxStoryboard3DPrograms.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// The grid has 299 x 199 cells, so 119,002 triangles and 357,006 indices.
constexpr int kColumns = 300;
constexpr int kRows = 200; // 60,000 vertices
constexpr int kBones = 64;
constexpr int kInfluences = 4;
// The default camera: at (0, 0, 2000), seeing 720 units at z = 0 over the frame's height.
constexpr float kEyeDistance = 2000;
// Both planes are distances from the eye; the grid, 2000 units away, lies between them.
constexpr float kNear = 10;
constexpr float kFar = 10000;
constexpr float kSeenHeight = 720;
// The block's capacity, 16,384 bytes at 64 bytes a matrix. The scene fills the first kBones
// matrices and the rest stay zero.
constexpr int kBoneBlockMatrices = 256;
const char* const kRow = "BuiltinEffect/Storyboard3DModel";

// Generated on the first call and kept for the whole run, so the pointers handed to the renderers
// stay valid.
const SBenchRgbaPicture& modelClipPicture()
{
    static const SBenchRgbaPicture picture = SBenchRgbaPicture::generate(
        kWidth, kHeight, [](int x, int y, std::uint8_t rgba[4]) {
            // Multiplying before the integer division keeps the ramp: column 960 gives 127 and the
            // last column, 1919, gives 254.
            rgba[0] = std::uint8_t(x * 255 / kWidth);
            rgba[1] = std::uint8_t(y * 255 / kHeight);
            rgba[2] = 128;
            rgba[3] = 255;
        });
    return picture;
}

// A grid of 1200 x 640 units about the origin (1800 x 960 pixels) facing the camera, its triangles turning
// anticlockwise from it; every vertex on four bones, a quarter each.
Model3DFiles::SMesh modelGrid()
{
    Model3DFiles::SMesh mesh;
    mesh.name = "Grid";
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // Dividing by one less than the count lets the last column reach u = 1 and so x = 600;
            // the rows do the same for y = 320.
            const float u = float(c) / float(kColumns - 1);
            const float v = float(r) / float(kRows - 1);
            mesh.positions.emplace_back(-600 + 1200 * u, -320 + 640 * v, 0);
            mesh.uvs.emplace_back(u, v, 0);
        }
    }
    mesh.normals.assign(mesh.positions.size(), aiVector3D(0, 0, 1));
    // Both loops stop one short, because a cell also uses the next row and the next column.
    for (int r = 0; r + 1 < kRows; ++r) {
        for (int c = 0; c + 1 < kColumns; ++c) {
            const unsigned at = unsigned(r * kColumns + c);
            // The two triangles share the cell's diagonal: the first cell gives 0, 1, 301 and 0,
            // 301, 300.
            mesh.faces.push_back({ at, at + 1, at + unsigned(kColumns) + 1 });
            mesh.faces.push_back({ at, at + unsigned(kColumns) + 1, at + unsigned(kColumns) });
        }
    }
    // A default aiMatrix4x4 is the identity, so a bone's offset moves nothing. The weights are
    // added below, once every bone exists.
    for (int b = 0; b < kBones; ++b)
        mesh.bones.push_back({ "Bone" + std::to_string(b), aiMatrix4x4(), {} });
    for (unsigned v = 0; v < mesh.positions.size(); ++v) {
        // Steps of 17 modulo 64 give a vertex four different bones: vertex 0 takes 0, 17, 34 and
        // 51, vertex 60 takes 60, 13, 30 and 47. The weights of 0.25 sum to exactly 1, also in
        // float.
        for (int i = 0; i < kInfluences; ++i)
            mesh.bones[(v + unsigned(i) * 17) % kBones].weights.push_back({ v, 1.0f / kInfluences });
    }
    return mesh;
}

// The root has parent -1, and the grid's node hangs under it and draws mesh 0. Each bone gets a
// node of its own name, also under the root and with an identity transform, which together with
// the identity offsets leaves the pose at rest.
Model3DFiles::SScene modelGridScene(const Model3DFiles::SMesh& grid)
{
    Model3DFiles::SScene scene;
    scene.nodes = { { "Root", -1, aiMatrix4x4(), {} }, { "Grid", 0, aiMatrix4x4(), { 0 } } };
    for (const Model3DFiles::SBone& bone : grid.bones)
        scene.nodes.push_back({ bone.name, 0, aiMatrix4x4(), {} });
    scene.meshes = { grid };
    return scene;
}

// The model written once into a folder of its own, which the scene's folder parameter names.
class CModelFolder {
public:
    // The file is written during construction, and a failure is kept in m_written for the rows to
    // check instead of being raised here.
    CModelFolder()
        : m_folder("storyboard3d-model")
        , m_written(Model3DFiles::WriteGlb(modelGridScene(modelGrid()), m_folder.path() + "/grid.glb"))
    {
    }
    bool written() const { return m_written; }
    const std::string& path() const { return m_folder.path(); }

private:
    // Must stay declared before m_written: members are initialised in declaration order, and
    // writing the model needs the folder's path.
    CBenchFolder m_folder;
    bool m_written;
};

// The first caller writes the model and later callers share it, so the file is made once however
// many rows run.
const CModelFolder& writtenModel()
{
    static const CModelFolder folder;
    return folder;
}

// Passed to the renderer of both rows, so the timed effect and the frame used for comparison have
// the same settings.
void withModelLayer(IVxEffectSettings& settings)
{
    settings.SetStringParam(125,
        CVxString("<storyboard3d sceneHeight=\"1080\" zBuffer=\"true\"><objectTable><camera id=\"cam\"/>"
                  "<layer id=\"model\" geometryType=\"geometryLoader\" shadingMode=\"none\"><geometryParamSet>"
                  "<param name=\"modelFile\" value=\"grid.glb\"/></geometryParamSet></layer>"
                  "</objectTable></storyboard3d>"));
    // The scene gives only the file name grid.glb; the folder comes from here, with its closing
    // slash.
    settings.SetStringParam(150, CVxString((writtenModel().path() + "/").c_str()));
    // Opaque blue, the same as the clear in CRawModelDraw::draw. If one changes without the other,
    // all the pixels around the grid differ.
    const float clear[4] = { 0, 0, 1, 1 };
    settings.SetColorParam(200, clear);
    settings.SetBooleanParam(250, false);
    settings.SetTimes(500000, 0, 2000000);
}

// The camera's projection and view of the scene, column by column.
std::array<float, 16> modelViewProjection()
{
    // The cotangent of half the view angle, 2000 / 360 = 5.56. A corner at x = 600 then lands at
    // 600 * 3.125 / 2000 = 0.9375 of the half width, 900 pixels from the centre.
    const float f = kEyeDistance / (kSeenHeight / 2);
    const float aspect = float(kWidth) / float(kHeight);
    const float a = -(kFar + kNear) / (kFar - kNear);
    const float b = -2 * kFar * kNear / (kFar - kNear);
    // The projection already multiplied by a move of -kEyeDistance along z, which only changes the
    // last column. At z = 0 this gives w = 2000 and a depth of about 0.996 in the 0 to 1 range,
    // just in front of the cleared 1.
    return { f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, a, -1, 0, 0, b - kEyeDistance * a, kEyeDistance };
}

// The grid's streams as the effect lays them out: positions and normals, texture coordinates, and
// eight bone indices and weights a vertex.
struct SModelStreams {
    std::vector<float> positionNormals;
    std::vector<float> texCoords;
    std::vector<SVx3DModelSkinVertex> bones;
    std::vector<std::uint32_t> indices;
};

// Turns the mesh, which lists vertices by bone, into streams that list bones by vertex. Positions,
// normals and texture coordinates must be of equal count, since one index reads all three.
SModelStreams modelStreams(const Model3DFiles::SMesh& grid)
{
    SModelStreams streams;
    for (std::size_t v = 0; v < grid.positions.size(); ++v) {
        const aiVector3D& p = grid.positions[v];
        const aiVector3D& n = grid.normals[v];
        streams.positionNormals.insert(streams.positionNormals.end(), { p.x, p.y, p.z, n.x, n.y, n.z });
        streams.texCoords.insert(streams.texCoords.end(), { grid.uvs[v].x, grid.uvs[v].y });
    }
    streams.bones.assign(grid.positions.size(), SVx3DModelSkinVertex {});
    // Counts the slots already taken for each vertex. A vertex must not have more influences than
    // SVx3DModelSkinVertex has slots; the grid gives it four of the eight.
    std::vector<int> filled(grid.positions.size(), 0);
    // Bones are visited in rising order, so slots are sorted by bone: vertex 60 gets 13, 30, 47,
    // 60. Slots left over keep the zero weight of the initialised record.
    for (std::size_t b = 0; b < grid.bones.size(); ++b) {
        for (const aiVertexWeight& weight : grid.bones[b].weights) {
            const int slot = filled[weight.mVertexId]++;
            streams.bones[weight.mVertexId].bones[slot] = std::uint16_t(b);
            streams.bones[weight.mVertexId].weights[slot] = weight.mWeight;
        }
    }
    // Faces are flattened in order, three indices each, as GL_TRIANGLES expects.
    for (const std::vector<unsigned>& face : grid.faces)
        streams.indices.insert(streams.indices.end(), face.begin(), face.end());
    return streams;
}

// The grid drawn in plain GL calls into a target of the frame's size with a depth buffer beside
// it: the streams uploaded once, the vertex, fragment and bone blocks on every draw, through the
// effect's unshaded bone program over a white texel.
class CRawModelDraw {
public:
    // Each stage puts its own message in m_error before it can return, so an early return leaves
    // the reason behind. Only the last line can set it to null, and draw() must not be called
    // unless it did.
    CRawModelDraw()
        : m_context(QelBenchContext())
    {
        if (!m_context)
            return;
        const SModelStreams streams = modelStreams(modelGrid());
        m_indexCount = GLsizei(streams.indices.size());
        m_target.reset(m_context->CreateTexture(QelFormatRGBA8, { kWidth, kHeight }, 1, QelTextureRenderTarget));
        m_white.reset(m_context->CreateTexture(QelFormatRGBA8, { 1, 1 }, 1, 0));
        const std::uint8_t white[4] = { 255, 255, 255, 255 };
        // The effect's own shaders and vertex layout are used, so a difference in time or pixels
        // comes from how the draw is issued and not from another program.
        const SVxStoryboard3DProgramSource& source = VxStoryboard3DProgramSource(VxStoryboard3DBoneAnimationNoShading);
        SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(QelFormatRGBA8, -1, 0));
        desc.SetShaderStage(LoadQelShaderStage(CVxString(source.vertexShader), QelSlotVertex, 0));
        desc.SetShaderStage(LoadQelShaderStage(CVxString(source.fragmentShader), QelSlotFragment, 0));
        desc.SetVertexLayout(VxStoryboard3DVertexLayout(source.layout, VxStoryboard3DTexCoordStream));
        m_pipeline.reset(m_context->CreateGraphicsPipelineState(&desc));
        m_error = "the unshaded bone program did not link";
        if (!m_target || !m_white || !m_pipeline || !m_pipeline->IsValid()
            || !m_context->UploadTextureImage(m_white.get(), white, 4, 0, 0, 1, 1, 0, 0))
            return;
        // The white texel goes through the context's upload path, so it is flushed before plain GL
        // calls sample the texture.
        m_context->FlushPendingUploads();
        // Has to run before the buffers are made, because the sizes of the three byte vectors set
        // the sizes of the uniform buffers.
        writeBlocks();
        m_error = "no bracket for plain GL calls";
        if (!m_context->BeginExternalGL())
            return;
        CVxOpenGLFunctionTable* gl = m_context->GL();
        m_objects.make(*gl, kBufferCount, 1);
        const auto upload = [gl, this](GLenum kind, int buffer, const void* data, std::size_t bytes, GLenum usage) {
            gl->glBindBuffer(kind, m_objects.buffer(std::size_t(buffer)));
            gl->glBufferData(kind, GLsizeiptr(bytes), data, usage);
        };
        upload(GL_ARRAY_BUFFER, kPositionNormals, streams.positionNormals.data(),
            streams.positionNormals.size() * sizeof(float), GL_STATIC_DRAW);
        upload(GL_ARRAY_BUFFER, kTexCoords, streams.texCoords.data(), streams.texCoords.size() * sizeof(float),
            GL_STATIC_DRAW);
        upload(GL_ARRAY_BUFFER, kBoneStream, streams.bones.data(), streams.bones.size() * sizeof(SVx3DModelSkinVertex),
            GL_STATIC_DRAW);
        upload(GL_ELEMENT_ARRAY_BUFFER, kIndices, streams.indices.data(),
            streams.indices.size() * sizeof(std::uint32_t), GL_STATIC_DRAW);
        // Null data only reserves storage. The contents arrive in draw() through glBufferSubData,
        // which needs the buffer to be at least as large as the block.
        upload(GL_UNIFORM_BUFFER, kVertexBlock, nullptr, m_vertexBlock.size(), GL_DYNAMIC_DRAW);
        upload(GL_UNIFORM_BUFFER, kFragmentBlock, nullptr, m_fragmentBlock.size(), GL_DYNAMIC_DRAW);
        upload(GL_UNIFORM_BUFFER, kBoneBlock, nullptr, m_boneBlock.size(), GL_DYNAMIC_DRAW);
        // This name is held directly by the class, so the destructor deletes it.
        gl->glGenRenderbuffers(1, &m_depth);
        gl->glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
        gl->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, kWidth, kHeight);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, m_objects.framebuffer(0));
        gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target(), 0);
        gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
        const bool complete = gl->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // Gives the context back the framebuffer it expects before the bracket closes.
        gl->glBindFramebuffer(GL_FRAMEBUFFER, m_context->GetFramebuffer());
        m_context->EndExternalGL();
        m_error = complete ? nullptr : "the colour and depth target is incomplete";
    }
    ~CRawModelDraw()
    {
        // A zero m_depth means construction stopped early, perhaps with no context at all, so it
        // is tested before m_context is used.
        if (!m_depth || !m_context->BeginExternalGL())
            return;
        m_context->GL()->glDeleteRenderbuffers(1, &m_depth);
        m_context->EndExternalGL();
    }
    // A copy would hold the same renderbuffer name and delete it a second time.
    CRawModelDraw(const CRawModelDraw&) = delete;
    CRawModelDraw& operator=(const CRawModelDraw&) = delete;

    // Null when the grid is ready to draw; else what failed.
    const char* error() const { return m_error; }
    GLuint target() const { return benchTextureName(m_target.get()); }

    // Between BeginExternalGL and EndExternalGL.
    void draw()
    {
        CVxOpenGLFunctionTable* gl = m_context->GL();
        gl->glBindFramebuffer(GL_FRAMEBUFFER, m_objects.framebuffer(0));
        gl->glViewport(0, 0, kWidth, kHeight);
        gl->glDisable(GL_BLEND);
        gl->glDisable(GL_CULL_FACE);
        gl->glEnable(GL_DEPTH_TEST);
        gl->glDepthFunc(GL_LESS);
        // glClear obeys the depth and colour masks, so both are opened before the clear; with a
        // closed mask the old depth or colour would survive into this frame.
        gl->glDepthMask(GL_TRUE);
        gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl->glClearColor(0, 0, 1, 1);
        gl->glClearDepthf(1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The cast relies on the pipeline having been created by an OpenGL context, which
        // m_context is by type.
        const SQelOglProgram* program = static_cast<CQelOglGraphicsPipelineState*>(m_pipeline.get())->GetProgram();
        gl->glUseProgram(program->program);
        gl->glBindBuffer(GL_ARRAY_BUFFER, m_objects.buffer(kPositionNormals));
        // Six floats make the 24-byte stride, and only the first three are read; the normals stay
        // in the stream but feed no attribute of this unshaded program.
        gl->glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
        gl->glBindBuffer(GL_ARRAY_BUFFER, m_objects.buffer(kTexCoords));
        gl->glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
        gl->glBindBuffer(GL_ARRAY_BUFFER, m_objects.buffer(kBoneStream));
        const GLsizei stride = sizeof(SVx3DModelSkinVertex);
        gl->glVertexAttribIPointer(2, 4, GL_UNSIGNED_SHORT, stride, nullptr);
        gl->glVertexAttribIPointer(3, 4, GL_UNSIGNED_SHORT, stride, reinterpret_cast<const GLvoid*>(std::uintptr_t(8)));
        gl->glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const GLvoid*>(std::uintptr_t(16)));
        gl->glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const GLvoid*>(std::uintptr_t(32)));
        for (GLuint location = 0; location < 6; ++location)
            gl->glEnableVertexAttribArray(location);
        const std::array<std::pair<int, const std::vector<std::uint8_t>*>, 3> blocks { {
            { kVertexBlock, &m_vertexBlock }, { kFragmentBlock, &m_fragmentBlock }, { kBoneBlock, &m_boneBlock } } };
        // Binding points in the order of the blocks above; 2 is skipped, so the loop index cannot
        // stand in for the binding.
        const std::int32_t bindings[3] = { 0, 1, 3 };
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const GLuint buffer = m_objects.buffer(std::size_t(blocks[i].first));
            gl->glBindBuffer(GL_UNIFORM_BUFFER, buffer);
            // The whole block is sent on each draw, so the bone upload is 16,384 bytes even though
            // 64 bones fill only 4096.
            gl->glBufferSubData(GL_UNIFORM_BUFFER, 0, GLsizeiptr(blocks[i].second->size()), blocks[i].second->data());
            gl->glBindBufferBase(GL_UNIFORM_BUFFER, GLuint(bindings[i]), buffer);
            benchSetMemberUniforms(*gl, *program, bindings[i], *blocks[i].second);
        }
        // Texture and sampler object go to the same unit. A bound sampler object overrides the
        // texture's own filter and wrap settings.
        gl->glActiveTexture(GL_TEXTURE0 + kTextureBinding);
        gl->glBindTexture(GL_TEXTURE_2D, benchTextureName(m_white.get()));
        gl->glBindSampler(kTextureBinding, m_objects.sampler());
        // A sampler uniform reads unit 0 until it is told otherwise, so each gets the binding
        // recorded for it in the program.
        for (const SQelOglSamplerLocation& sampler : program->samplerLocations)
            gl->glUniform1i(sampler.location, sampler.binding);
        gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_objects.buffer(kIndices));
        // With an element buffer bound, the null pointer means offset 0 in that buffer.
        gl->glDrawElements(GL_TRIANGLES, m_indexCount, GL_UNSIGNED_INT, nullptr);
        // Arrays left enabled would still be fetched by later draws in this context that use fewer
        // attributes.
        for (GLuint location = 0; location < 6; ++location)
            gl->glDisableVertexAttribArray(location);
        gl->glDisable(GL_DEPTH_TEST);
        // Waits until the GPU work is done, so the measured time covers the drawing and not just
        // the submission of commands.
        gl->glFinish();
    }

private:
    // The values index the buffers of m_objects, and kBufferCount, kept last, is the number to
    // create.
    enum { kPositionNormals, kTexCoords, kBoneStream, kIndices, kVertexBlock, kFragmentBlock, kBoneBlock, kBufferCount };
    static constexpr GLuint kTextureBinding = 8;

    // The camera's matrix and identity texture coordinates; opaque white at full gain; the bones
    // at rest.
    void writeBlocks()
    {
        const std::array<float, 16> mvp = modelViewProjection();
        // Under std140 each column of a three-column matrix is padded to four floats, so it takes
        // 48 bytes. Placed after the 64-byte camera matrix, it brings the vertex block to 112.
        const float texCoordColumns[12] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0 };
        m_vertexBlock.assign(112, 0);
        std::memcpy(m_vertexBlock.data(), mvp.data(), sizeof(float) * mvp.size());
        std::memcpy(m_vertexBlock.data() + 64, texCoordColumns, sizeof texCoordColumns);
        // Four floats of colour and one of gain, 20 bytes.
        const float fragment[5] = { 1, 1, 1, 1, 1 };
        m_fragmentBlock.assign(20, 0);
        std::memcpy(m_fragmentBlock.data(), fragment, sizeof fragment);
        std::vector<float> bones(std::size_t(16 * kBoneBlockMatrices), 0.0f);
        for (int b = 0; b < kBones; ++b) {
            // Steps of 5 walk the diagonal of a 4 x 4 matrix: bone 2 starts at float 32 and sets
            // 32, 37, 42 and 47.
            for (int i = 0; i < 4; ++i)
                bones[std::size_t(16 * b + 5 * i)] = 1;
        }
        m_boneBlock.resize(bones.size() * sizeof(float));
        std::memcpy(m_boneBlock.data(), bones.data(), m_boneBlock.size());
    }

    // Not owned: the destructor uses it but never deletes it, so the context has to outlive this
    // object.
    CQelOglContext* m_context;
    CVxRefPtr<CQelTexture> m_target;
    CVxRefPtr<CQelTexture> m_white;
    CVxRefPtr<CQelGraphicsPipelineState> m_pipeline;
    CBenchRawGlObjects m_objects;
    GLuint m_depth = 0;
    GLsizei m_indexCount = 0;
    std::vector<std::uint8_t> m_vertexBlock;
    std::vector<std::uint8_t> m_fragmentBlock;
    std::vector<std::uint8_t> m_boneBlock;
    // Stands as the reason when the constructor returns at once for want of a context.
    const char* m_error = "no GL context";
};

void storyboard3DModelOurs(benchmark::State& state)
{
    // Checked before the renderer is built, since its scene names the file.
    if (!writtenModel().written()) {
        state.SkipWithError("the model could not be written");
        return;
    }
    CBenchEffectRenderer renderer("storyboard3d", { &modelClipPicture() }, withModelLayer);
    // Without a clock there is no measurement, so no row is printed.
    if (const std::optional<CBenchClock> clock = benchTimeRenders(state, renderer))
        benchFinishFrameRow(state, *clock, std::string(kRow) + "/Vx");
}

void storyboard3DModelRaw(benchmark::State& state)
{
    // A frame of the effect, whose picture the plain calls are held to.
    CBenchEffectRenderer renderer("storyboard3d", { &modelClipPicture() }, withModelLayer);
    // Drawn once, outside the timing. The renderer stays alive to the end of the function because
    // its output texture is the reference for the comparison.
    if (!writtenModel().written() || !renderer.render()) {
        state.SkipWithError("no frame of the effect to draw beside");
        return;
    }
    // Built only once the effect has a frame, so a failed render costs no buffer uploads.
    CRawModelDraw raw;
    if (raw.error()) {
        state.SkipWithError(raw.error());
        return;
    }
    benchTimeMatchedRawDraws(
        state, raw, renderer.output()->GetTexture(), kWidth, kHeight, kRow, [](const std::vector<std::uint8_t>&) {});
}

// Initialising this constant runs the lambda before main, which is what registers both rows; the
// value itself is not read.
[[maybe_unused]] const bool kRegistered = [] {
    // Wall time is reported, because a software rasteriser works on threads of its own whose time
    // the calling thread's CPU clock does not show.
    benchmark::RegisterBenchmark("BuiltinEffect/Storyboard3DModel/Vx", storyboard3DModelOurs)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BuiltinEffect/Storyboard3DModel/GL", storyboard3DModelRaw)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    return true;
}();

} // namespace
