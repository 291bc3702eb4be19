#include "CQelShader.h"
#include "OglContextTest.h"
#include "TestShaders.h"

#include <gtest/gtest.h>

namespace {

CVxRefPtr<CQelShader> shaderWithBlocks(std::vector<const char*> blockNames)
{
    SShaderInterface interface;
    for (const char* name : blockNames)
        interface.uniformBlocks.push_back({ name, "", 16, 0, 0, {} });
    return TestShader(QelStageCodeVertex, true, interface);
}

std::string flattened(const CQelShader* shader, const char* source, bool keepFormatting = false)
{
    const CVxByteArray result = shader->GetDescription()->FlattenUniformBlocks(CVxByteArray(source), keepFormatting);
    return std::string(result.constData(), std::size_t(result.size()));
}

const char kBlockSource[] = "#version 120\n"
                            "\n"
                            "struct UniformBlock\n"
                            "{\n"
                            "    mat4 mvp;\n"
                            "    vec4 color; // tint\n"
                            "    vec2 offsets[2];\n"
                            "};\n"
                            "\n"
                            "uniform UniformBlock ubuf;\n"
                            "attribute vec2 position;\n"
                            "void main()\n"
                            "{\n"
                            "    gl_Position = ubuf.mvp * vec4(position + ubuf.offsets[1], 0.0, 1.0);\n"
                            "}\n";

} // namespace

TEST(CQelShaderDescFlattenTest, BlockStructsBecomeOnePlainUniformPerMember)
{
    const CVxRefPtr<CQelShader> shader = shaderWithBlocks({ "UniformBlock" });
    EXPECT_EQ(flattened(shader.get(), kBlockSource),
        "#version 120\n"
        "uniform mat4 ubuf_mvp;\n"
        "uniform vec2 ubuf_offsets[2];\n"
        "attribute vec2 position;\n"
        "void main()\n"
        "{\n"
        "gl_Position = ubuf_mvp * vec4(position + ubuf_offsets[1], 0.0, 1.0);\n"
        "}\n");
}

TEST(CQelShaderDescFlattenTest, KeepingTheFormattingKeepsEmptyLinesAndIndentation)
{
    const CVxRefPtr<CQelShader> shader = shaderWithBlocks({ "UniformBlock" });
    EXPECT_EQ(flattened(shader.get(), kBlockSource, true),
        "#version 120\n"
        "\n"
        "\n"
        "uniform mat4 ubuf_mvp;\n"
        "uniform vec2 ubuf_offsets[2];\n"
        "attribute vec2 position;\n"
        "void main()\n"
        "{\n"
        "    gl_Position = ubuf_mvp * vec4(position + ubuf_offsets[1], 0.0, 1.0);\n"
        "}\n");
}

TEST(CQelShaderDescFlattenTest, OnlyBlockStructsAndTheirFirstUniformAreRewritten)
{
    const CVxRefPtr<CQelShader> shader = shaderWithBlocks({ "Block" });
    EXPECT_EQ(flattened(shader.get(),
                  "struct Light\n"
                  "{\n"
                  "  vec3 position;\n"
                  "};\n"
                  "struct Block\n"
                  "{\n"
                  "  Light light;\n"
                  "};\n"
                  "uniformBlockinst;\n"
                  "uniform Block inst;\n"
                  "uniform Block again;\n"
                  "float f() { return inst.light.position.x + myinst.y + again.light.x; }"),
        "struct Light\n"
        "{\n"
        "vec3 position;\n"
        "};\n"
        "uniform Light inst_light;\n"
        "uniform Block again;\n"
        "float f() { return inst_light.position.x + myinst.y + again.light.x; }\n");
}

TEST(CQelShaderDescFlattenTest, WithoutBlocksTheSourceIsUntouched)
{
    const CVxRefPtr<CQelShader> shader = shaderWithBlocks({});
    const char source[] = "  struct S\n\n{ float x; };\r\nuniform S s;";
    EXPECT_EQ(flattened(shader.get(), source), source);
    EXPECT_EQ(QelFlattenShaderSource(CVxByteArray(source), nullptr), source);
}

namespace {

class CQelShaderDescFlattenOnOpenGLTest : public OglContextTest {
protected:
    bool Compiles(GLenum type, const std::string& source)
    {
        const GLuint shader = gl().glCreateShader(type);
        const char* text = source.c_str();
        gl().glShaderSource(shader, 1, &text, nullptr);
        gl().glCompileShader(shader);
        GLint compiled = GL_FALSE;
        gl().glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        gl().glDeleteShader(shader);
        return compiled == GL_TRUE;
    }
};

} // namespace

// The older dialects declare the struct type of a block's member before the block: it stays whole,
// for the member's plain uniform is of that type.
TEST_F(CQelShaderDescFlattenOnOpenGLTest, AStructThatABlockMemberUsesStaysDeclared)
{
    const char source[] = "#version 120\n"
                          "struct Light\n"
                          "{\n"
                          "    vec3 position;\n"
                          "    float intensity;\n"
                          "};\n"
                          "\n"
                          "struct Block\n"
                          "{\n"
                          "    mat4 mvp;\n"
                          "    Light light;\n"
                          "};\n"
                          "\n"
                          "uniform Block ubuf;\n"
                          "attribute vec4 position;\n"
                          "varying float v_intensity;\n"
                          "void main()\n"
                          "{\n"
                          "    v_intensity = ubuf.light.intensity;\n"
                          "    gl_Position = ubuf.mvp * position + vec4(ubuf.light.position, 0.0);\n"
                          "}\n";
    ASSERT_TRUE(Compiles(GL_VERTEX_SHADER, source));
    const CVxRefPtr<CQelShader> shader = shaderWithBlocks({ "Block" });
    const std::string flat = flattened(shader.get(), source);
    EXPECT_NE(flat.find("struct Light\n{\nvec3 position;\nfloat intensity;\n};\n"), std::string::npos) << flat;
    EXPECT_NE(flat.find("uniform Light ubuf_light;\n"), std::string::npos) << flat;
    EXPECT_TRUE(Compiles(GL_VERTEX_SHADER, flat)) << flat;
}
