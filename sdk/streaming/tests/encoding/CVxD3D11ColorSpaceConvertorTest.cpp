/*
 * Runs the colour space convertor on an emulated D3D11 device and checks what reaches that device.
 * The fixture and the device share one state object, which is told in advance which steps fail and
 * records the objects made, their releases and each draw with its shader, constants and vertices.
 * Tests build a convertor on that state, call Convert and read the last draw back. Failure tests
 * also count the log records, so they clear them before each case.
 */
#include "CVxD3D11ColorSpaceConvertor_p.h"
#include "CVxEmulatedD3D11Backend.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>

namespace {

// Positions in the state's buffer list, which follow the order of creation in Init. The failure
// keys "buffer:N" and "map:N" use the same numbers.
constexpr int kVertexBuffer = 0;
constexpr int kPixelConstants = 1;
constexpr int kHdrConstants = 2;

// Reads recorded bytes back as the structure the shader would see. Copying avoids reading a byte
// array through a pointer of another type. The size check does not stop the test, so the copy is
// limited to the smaller size and a mismatch cannot read or write out of bounds.
template <typename T> T bytesAs(const std::vector<std::uint8_t>& bytes)
{
    T value {};
    EXPECT_EQ(bytes.size(), sizeof(T));
    std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof(T)));
    return value;
}

// The vertex buffer's whole content: two triangles of three vertices each, with no index buffer.
struct SQuad {
    SVxD3D11Vertex vertices[6];
};

// Tests that need a fresh device replace the state member before they build a convertor; a
// convertor built earlier keeps using the state it was given.
class CVxD3D11ColorSpaceConvertorTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        VxSetLogToFile(true);
    }
    // Uses the state as it is at the call, so failure keys must be inserted before it. A failed
    // Init is reported but the convertor is still returned.
    std::unique_ptr<CVxD3D11ColorSpaceConvertor> initialised()
    {
        auto convertor = std::make_unique<CVxD3D11ColorSpaceConvertor>(MakeEmulatedD3D11Device(state), 1920, 1080);
        EXPECT_TRUE(convertor->Init());
        return convertor;
    }
    // One full picture of a 1920 x 1080 texture.
    void convert(CVxD3D11ColorSpaceConvertor& convertor, int code, bool tenBit, int transfer = 0,
        const float* luminance = nullptr, IVxD3D11View* target = nullptr)
    {
        // The source rectangle equals the texture size, so this call needs no cropped quad.
        // Without a target of its own it draws into the 8-bit one.
        convertor.Convert(&luma, &chroma, target ? target : &rgba, code, tenBit, transfer, luminance, 1920, 1080,
            { 0, 0, 1920, 1080 });
    }
    // Needs at least one recorded draw, as back() of an empty container is undefined.
    const SEmulatedD3D11Draw& lastDraw() const { return state->draws.back(); }

    std::shared_ptr<SEmulatedD3D11State> state = std::make_shared<SEmulatedD3D11State>();
    // The two source views have the same format and are told apart by address. The target's format
    // matters more: it decides whether HDR pictures are tone mapped.
    SEmulatedD3D11View luma { EVxD3D11Format::Unknown };
    SEmulatedD3D11View chroma { EVxD3D11Format::Unknown };
    SEmulatedD3D11View rgba { EVxD3D11Format::R8G8B8A8Unorm };
    SEmulatedD3D11View halfFloat { EVxD3D11Format::R16G16B16A16Float };
};

TEST_F(CVxD3D11ColorSpaceConvertorTest, InitMakesAndBindsTheFixedState)
{
    // Held until the end of the test, because destroying the convertor releases the objects
    // inspected below.
    const auto convertor = initialised();
    ASSERT_NE(state->vertexShader, nullptr);
    EXPECT_EQ(state->vertexShader->program, EVxD3D11ShaderProgram::Vertex);
    ASSERT_NE(state->inputLayout, nullptr);
    const std::vector<SVxD3D11InputElement>& elements = state->inputLayout->elements;
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_STREQ(elements[0].semantic, "POSITION");
    EXPECT_EQ(elements[0].format, EVxD3D11Format::R32G32B32Float);
    EXPECT_EQ(elements[0].offset, 0u);
    EXPECT_STREQ(elements[1].semantic, "TEXCOORD");
    EXPECT_EQ(elements[1].format, EVxD3D11Format::R32G32Float);
    // Three four-byte floats of position come first, so the texture coordinates start at byte 12.
    EXPECT_EQ(elements[1].offset, 12u);

    ASSERT_EQ(state->buffers.size(), 3u);
    EXPECT_EQ(state->buffers[kVertexBuffer]->binding, EVxD3D11BufferBinding::Vertex);
    // D3D11 requires constant buffer sizes to be multiples of 16 bytes, which 64 and 32 are.
    EXPECT_EQ(state->buffers[kPixelConstants]->bytes.size(), 64u);
    EXPECT_EQ(state->buffers[kHdrConstants]->bytes.size(), 32u);
    const SQuad quad = bytesAs<SQuad>(state->buffers[kVertexBuffer]->bytes);
    // Each row is x, y, z, u, v. Clip space has y pointing up while texture v points down, so y =
    // -1 goes with v = 1; swapping them would turn the picture upside down. The triangles share a
    // diagonal, hence the repeated corners.
    const float expected[6][5] = { { -1, -1, 0, 0, 1 }, { -1, 1, 0, 0, 0 }, { 1, -1, 0, 1, 1 }, { 1, -1, 0, 1, 1 },
        { -1, 1, 0, 0, 0 }, { 1, 1, 0, 1, 0 } };
    for (int v = 0; v < 6; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(std::memcmp(quad.vertices[v].position, expected[v], 3 * sizeof(float)), 0);
        EXPECT_EQ(quad.vertices[v].texture[0], expected[v][3]);
        EXPECT_EQ(quad.vertices[v].texture[1], expected[v][4]);
    }

    ASSERT_EQ(state->samplers.count(0), 1u);
    const SVxD3D11SamplerDesc& sampler = state->samplers[0]->sampler;
    EXPECT_EQ(sampler.filter, EVxD3D11Filter::MinMagMipPoint);
    EXPECT_EQ(sampler.addressU, EVxD3D11AddressMode::Clamp);
    EXPECT_EQ(sampler.addressW, EVxD3D11AddressMode::Clamp);
    EXPECT_EQ(sampler.maxAnisotropy, 1u);
    EXPECT_EQ(sampler.comparison, EVxD3D11Comparison::Never);
    EXPECT_EQ(sampler.borderColor[3], 1.0f);
    EXPECT_EQ(sampler.minLod, -FLT_MAX);
    EXPECT_EQ(sampler.maxLod, FLT_MAX);
}

TEST_F(CVxD3D11ColorSpaceConvertorTest, AFailedInitStepIsLoggedAndReleasesWhatWasMade)
{
    // Each key makes one creation step fail, and the message is the one that step must log.
    const struct {
        const char* failing;
        const char* message;
    } cases[] = {
        { "context", "D3D11 device GetImmediateContext() failed" },
        { "shader:vertex", "Create D3D11 vertex shader failed." },
        { "shader:nv12", "Create D3D11 pixel shader nv12 failed." },
        { "shader:hdr", "Create D3D11 pixel shader nv12 with hdr failed." },
        { "layout", "Create D3D11 shader input layout failed." },
        { "buffer:0", "D3D11 create vertex buffer failed." },
        { "buffer:1", "D3D11 create pixel stage const buffer failed." },
        { "buffer:2", "D3D11 create hdr transfer const buffer failed." },
        { "sampler", "D3D11 device CreateSamplerState() failed" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        fileRecords().clear();
        // Failure keys stay in a state once inserted, so each case starts with a new one, where
        // just its own step fails.
        state = std::make_shared<SEmulatedD3D11State>();
        state->failing.insert(c.failing);
        {
            CVxD3D11ColorSpaceConvertor convertor(MakeEmulatedD3D11Device(state), 64, 64);
            EXPECT_FALSE(convertor.Init());
            // An uninitialised convertor draws nothing.
            convertor.Convert(&luma, &chroma, &rgba, 0, false, 0, nullptr, 64, 64, { 0, 0, 64, 64 });
            EXPECT_TRUE(state->draws.empty());
        }
        // Counted after the convertor is gone: the failed step logs once, and neither the refused
        // Convert nor the destructor adds a record.
        ASSERT_EQ(fileRecords().size(), 1u);
        EXPECT_NE(fileRecords().front().find(c.message), std::string::npos) << fileRecords().front();
    }
    // Objects go in the reverse order of their making.
    state = std::make_shared<SEmulatedD3D11State>();
    // The returned convertor is destroyed at once, which fills the release list compared below.
    initialised().reset();
    EXPECT_EQ(state->releases,
        (std::vector<std::string> {
            "sampler", "buffer", "buffer", "buffer", "layout", "shader:hdr", "shader:nv12", "shader:vertex" }));
}

TEST_F(CVxD3D11ColorSpaceConvertorTest, SetsTheOffsetsAndMatrixOfEachColourCode)
{
    // The factors are magnitudes: rv is V's share in red, gu and gv are U's and V's in green, bu
    // is U's in blue. Where luma starts at 16/255, k stretches it to full scale: (235 - 16) / 255
    // * 1.16438 is about 1. Where luma starts at 0, k is 1. Bit depth changes the offsets, not the
    // matrix.
    const struct {
        int code;
        bool tenBit;
        float lumaOffset;
        float chromaOffset;
        float k, rv, gu, gv, bu;
    } cases[] = {
        { 1, false, 16.0f / 255, 128.0f / 255, 1.16438f, 1.59603f, 0.39176f, 0.81297f, 2.01723f },
        { 1, true, 64.0f / 1023, 512.0f / 1023, 1.16438f, 1.59603f, 0.39176f, 0.81297f, 2.01723f },
        { 3, true, 64.0f / 1023, 512.0f / 1023, 1.16438f, 1.67867f, 0.18733f, 0.65042f, 2.14177f },
        { 4, false, 0.0f, 128.0f / 255, 1.0f, 1.40752f, 0.34549f, 0.71695f, 1.77898f },
        { 5, false, 0.0f, 128.0f / 255, 1.0f, 1.581f, 0.18806f, 0.46997f, 1.86291f },
        { 6, true, 0.0f, 512.0f / 1023, 1.0f, 1.199f, 0.189f, 0.464f, 2.158f },
        { 0, false, 16.0f / 255, 128.0f / 255, 1.16438f, 1.79274f, 0.21325f, 0.53291f, 2.1124f },
        { 2, true, 64.0f / 1023, 512.0f / 1023, 1.16438f, 1.79274f, 0.21325f, 0.53291f, 2.1124f },
    };
    // One convertor takes all rows in turn, so constants left over from the previous row fail the
    // test. The first two rows differ in bit depth alone.
    const auto convertor = initialised();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "code " << c.code << " ten-bit " << c.tenBit);
        convert(*convertor, c.code, c.tenBit);
        const SEmulatedD3D11Draw& draw = lastDraw();
        EXPECT_EQ(draw.pixelShader->program, EVxD3D11ShaderProgram::Nv12Pixel);
        // Without a transfer function just the colour constants are bound; HDR draws bind a second
        // buffer.
        ASSERT_EQ(draw.constants.size(), 1u);
        const auto constants = bytesAs<PixelShaderConstBuffer>(draw.constants[0]);
        EXPECT_EQ(constants.rgbGain, 1.0f);
        EXPECT_FLOAT_EQ(constants.yuvOffset[0], c.lumaOffset);
        EXPECT_FLOAT_EQ(constants.yuvOffset[1], c.chromaOffset);
        EXPECT_FLOAT_EQ(constants.yuvOffset[2], c.chromaOffset);
        // The signs are applied here: red is kY + rvV, green is kY - guU - gvV and blue is kY +
        // buU, after the offsets are subtracted. These factors are compared exactly, whereas the
        // offsets are quotients and get a small rounding tolerance.
        const float rows[3][3] = { { c.k, 0.0f, c.rv }, { c.k, -c.gu, -c.gv }, { c.k, c.bu, 0.0f } };
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column)
                EXPECT_EQ(constants.matYuvToRgb[row][column], rows[row][column]) << row << "," << column;
        }
    }
}

TEST_F(CVxD3D11ColorSpaceConvertorTest, HdrPicturesGetTheirTransferMasteringValuesAndToneMapping)
{
    // The first value is the mastering maximum and the third the content maximum; the middle one
    // is 0 throughout.
    const float noMastering[3] = { 50.0f, 0.0f, 0.0f };
    const float mastered[3] = { 4000.0f, 0.0f, 1500.0f };
    const float dimContent[3] = { 600.0f, 0.0f, 99.0f };
    // Mastering values that are absent or below 100 become 1000. Content values below 100 then
    // take the resulting mastering value: { 50, 0, 0 } gives 1000 and 1000, and { 600, 0, 99 }
    // gives 600 and 600. A half-float target keeps the luminance values but turns tone mapping
    // off.
    const struct {
        const char* name;
        int transfer;
        const float* luminance;
        bool halfFloatTarget;
        float mastering;
        float content;
        int toneMap;
    } cases[] = {
        { "pq without metadata", 1, nullptr, false, 1000.0f, 1000.0f, 1 },
        { "mastering below 100", 1, noMastering, false, 1000.0f, 1000.0f, 1 },
        { "mastered", 1, mastered, false, 4000.0f, 1500.0f, 1 },
        { "content below 100", 2, dimContent, false, 600.0f, 600.0f, 1 },
        { "half-float target", 1, mastered, true, 4000.0f, 1500.0f, 0 },
    };
    const auto convertor = initialised();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        convert(*convertor, 3, true, c.transfer, c.luminance, c.halfFloatTarget ? &halfFloat : &rgba);
        const SEmulatedD3D11Draw& draw = lastDraw();
        EXPECT_EQ(draw.pixelShader->program, EVxD3D11ShaderProgram::HdrPixel);
        // The colour constants come first and the HDR constants second, matching the order in
        // which they are read below.
        ASSERT_EQ(draw.constants.size(), 2u);
        EXPECT_FLOAT_EQ(bytesAs<PixelShaderConstBuffer>(draw.constants[0]).yuvOffset[0], 64.0f / 1023);
        const auto hdr = bytesAs<HDRTransferConstBuffer>(draw.constants[1]);
        EXPECT_EQ(hdr.transferFunc, c.transfer);
        EXPECT_EQ(hdr.masteringMaxLuminance, c.mastering);
        EXPECT_EQ(hdr.contentMaxLuminance, c.content);
        EXPECT_EQ(hdr.displayMaxLuminance, 100.0f);
        EXPECT_EQ(hdr.enableTonemap, c.toneMap);
        for (const std::uint8_t padding : hdr.zero)
            EXPECT_EQ(padding, 0);
    }
}

TEST_F(CVxD3D11ColorSpaceConvertorTest, DrawsTheSourceRectangleOfTheTexturesIntoTheWholeTarget)
{
    const auto convertor = initialised();
    // The convertor rewrites this buffer by mapping it, so the map count tells how often the quad
    // was changed.
    SEmulatedD3D11Object* vertexBuffer = state->buffers[kVertexBuffer];
    convert(*convertor, 0, false);
    // The whole texture keeps the quad it was made with.
    EXPECT_EQ(vertexBuffer->mapCount, 0);
    const SEmulatedD3D11Draw& whole = lastDraw();
    EXPECT_EQ(whole.resources, (std::vector<IVxD3D11View*> { &luma, &chroma }));
    EXPECT_EQ(whole.target, &rgba);
    // 12 bytes of position and 8 of texture coordinates make a vertex.
    EXPECT_EQ(whole.stride, 20u);
    EXPECT_TRUE(whole.triangleList);
    EXPECT_EQ(whole.vertexCount, 6u);
    // Left, top, width, height and the depth range: the viewport covers the size given to the
    // constructor, not the source rectangle.
    const float viewport[6] = { 0, 0, 1920, 1080, 0, 1 };
    EXPECT_EQ(std::memcmp(whole.viewport, viewport, sizeof(viewport)), 0);

    // A decoder texture of 1920 x 1088 that holds a 1920 x 1080 picture.
    convertor->Convert(&luma, &chroma, &rgba, 0, false, 0, nullptr, 1920, 1088, { 0, 0, 1920, 1080 });
    EXPECT_EQ(vertexBuffer->mapCount, 1);
    const SQuad cropped = bytesAs<SQuad>(lastDraw().vertices);
    // Vertices 0, 2 and 3 are the bottom corners. Their v becomes 1080 / 1088, about 0.9926, which
    // keeps the texture's last 8 rows out of the picture.
    for (const int lower : { 0, 2, 3 })
        EXPECT_FLOAT_EQ(cropped.vertices[lower].texture[1], 1080.0f / 1088.0f);
    for (const int upper : { 1, 4, 5 })
        EXPECT_EQ(cropped.vertices[upper].texture[1], 0.0f);
    EXPECT_EQ(cropped.vertices[5].texture[0], 1.0f);

    // The same crop again leaves the buffer alone; a whole picture after it gets the full quad back.
    convertor->Convert(&luma, &chroma, &rgba, 0, false, 0, nullptr, 1920, 1088, { 0, 0, 1920, 1080 });
    EXPECT_EQ(vertexBuffer->mapCount, 1);
    convert(*convertor, 0, false);
    // The crop is remembered between calls, so going back to the whole texture must write the
    // buffer again; otherwise the old crop would stay.
    EXPECT_EQ(vertexBuffer->mapCount, 2);
    EXPECT_EQ(bytesAs<SQuad>(lastDraw().vertices).vertices[0].texture[1], 1.0f);
}

TEST_F(CVxD3D11ColorSpaceConvertorTest, DrawsNothingWhenABufferCannotBeWritten)
{
    // The HDR constants are written only for pictures with a transfer function, so the last row
    // needs transfer 1 to reach its failure.
    const struct {
        const char* failing;
        int transfer;
        const char* message;
    } cases[] = {
        { "map:0", 0, "Map vertex buffer failed." },
        { "map:1", 0, "Map shader const buffer failed." },
        { "map:2", 1, "Map hdr transfer const buffer failed." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        fileRecords().clear();
        state = std::make_shared<SEmulatedD3D11State>();
        state->failing.insert(c.failing);
        // Init must succeed despite the map failure, since the buffers are created without being
        // mapped.
        const auto convertor = initialised();
        // The 1088-row texture forces a new quad; with a full-size source the vertex buffer would
        // not be mapped and "map:0" would have no effect.
        convertor->Convert(&luma, &chroma, &rgba, 0, false, c.transfer, nullptr, 1920, 1088, { 0, 0, 1920, 1080 });
        EXPECT_TRUE(state->draws.empty());
        // A single record shows that Convert stops at the first buffer it cannot write.
        ASSERT_EQ(fileRecords().size(), 1u);
        EXPECT_NE(fileRecords().front().find(c.message), std::string::npos) << fileRecords().front();
    }
}

} // namespace
