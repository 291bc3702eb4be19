/*
 * Checks how the context turns shader stages into linked GL programs: the key made from their
 * sources, the shared program records, the shader caches, and the uniforms and samplers found
 * after linking. The Build helper runs these steps in the order they need, from key to record to
 * compile and link to lookup, and the tests compare the record with what GL itself reports.
 * Programs that a test keeps go into a list that is deleted in TearDown, while the test of shared
 * lifetimes releases its program through the context instead. Other tests swap single GL entry
 * points to count calls or to make one fail.
 */
#include "CGLCallLog.h"
#include "CQelPipelineState.h"
#include "CQelShaderDesc.h"
#include "LoadQelShaderStage.h"
#include "OglContextTest.h"
#include "QelProgramCacheKey.h"
#include "QelTextureFormat.h"
#include "SQelGraphicsPipelineDesc.h"
#include "TestShaderVariants.h"
#include "TestShaders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Strings = std::vector<std::string>;

// Loads a baked shader from the resources under the given slot, so its reflection data and choice
// of dialects come from the bake rather than from the test.
SQelShaderStage baked(const char* name, std::int32_t slot)
{
    return LoadQelShaderStage(CVxString(":/shaders/") + CVxString(name), slot, 0);
}

// Wraps handwritten source as a stage with exactly one variant, GLSL 150, so the context has no
// other dialect to choose. The flags tell how that source declares its blocks, and the interface
// is the reflection data; nothing checks that the two agree with the source, so a test has to keep
// them in step.
SQelShaderStage stage(std::int32_t slot, std::string source, std::int32_t flags = 0, SShaderInterface interface = {})
{
    // The slot is used as an index, so the order here must follow the slot numbers and only these
    // three slots may be passed.
    const std::int16_t codes[] = { QelStageCodeVertex, QelStageCodeFragment, QelStageCodeCompute };
    return { slot, ShaderWithVariants(codes[slot], { GlslVariant(150, false, std::move(source), flags) }, interface),
        0 };
}

// Declares no uniforms, so whatever is found in a program linked with it comes from the vertex
// stage.
const char* const kFragment = "#version 150\nout vec4 color;\nvoid main() { color = vec4(1.0); }\n";

// Describes a uniform block as reflection would. The instance name matters for flattened blocks,
// whose members are looked up in the program under it, for example as ub.color or ub_color for the
// instance ub.
SQelShaderUniformBlock block(
    const char* blockName, const char* instance, std::int32_t binding, std::vector<SQelShaderBlockVariable> members)
{
    SQelShaderUniformBlock uniformBlock;
    uniformBlock.blockName = blockName;
    uniformBlock.instanceName = instance;
    uniformBlock.binding = binding;
    uniformBlock.members = std::move(members);
    return uniformBlock;
}

// Adds program building and cleanup to the context fixture. Build does not register its result, so
// each test decides whether the program goes into m_programs or is released through the context;
// doing both would delete the name twice.
class CQelOglContextProgramsTest : public OglContextTest {
protected:
    // The base class goes last, because the deletes still need its GL functions.
    void TearDown() override
    {
        for (GLuint program : m_programs)
            gl().glDeleteProgram(program);
        OglContextTest::TearDown();
    }

    // A linked program of the stages, recorded under its key, with its blocks and samplers bound.
    SQelOglProgram* Build(const SQelShaderStage& vertex, const SQelShaderStage& fragment)
    {
        // The stages stay in this order throughout: the key depends on it, and variants[i] belongs
        // to stages[i].
        const SQelShaderStage stages[] = { vertex, fragment };
        SQelGlslSource variants[2];
        const std::vector<SQelShaderInOutVariable> inputs = vertex.shader->GetDescription()
            ? vertex.shader->GetDescription()->GetInputs()
            : std::vector<SQelShaderInOutVariable>();
        // Besides returning the key, this call fills variants with the source chosen for each
        // stage. BindUniformBlocks needs them below, because the flags of a variant tell how its
        // blocks were declared.
        const CVxByteArray key = context->ComposeProgramKey(stages, 2, inputs, variants);
        // The key is a digest written as 40 hex digits. This is an EXPECT because an ASSERT cannot
        // be used in a function that returns a value.
        EXPECT_EQ(key.size(), 40);
        SQelOglProgram* record = context->CreateProgramRecord(key);
        record->program = gl().glCreateProgram();
        // A binary that an earlier test of this run saved under the key stands in for the sources.
        if (context->LoadProgramBinary(record->program, key) != 0) {
            EXPECT_TRUE(context->CompileAndAttachShader(record->program, vertex));
            EXPECT_TRUE(context->CompileAndAttachShader(record->program, fragment));
            // GL applies attribute locations only when a program is linked, so this must come
            // before LinkProgram. A loaded binary already contains its locations and skips the
            // step.
            for (const SQelShaderInOutVariable& input : inputs)
                gl().glBindAttribLocation(record->program, GLuint(input.location), input.name.constData());
            EXPECT_TRUE(context->LinkProgram(record->program));
        }
        // Both sets live across the two stages, so a uniform or block that the vertex stage has
        // already recorded is not recorded again for the fragment stage.
        std::unordered_set<GLint> located;
        std::unordered_set<GLuint> bound;
        for (int i = 0; i < 2; ++i) {
            // A stage without reflection data has nothing to look up and is passed over.
            if (const CQelShaderDesc* desc = stages[i].shader->GetDescription()) {
                context->BindUniformBlocks(desc->GetUniformBlocks(), *record, variants[i], located, bound);
                context->LocateSamplers(*record, desc->GetCombinedImageSamplers());
            }
        }
        return record;
    }

    // Asks GL directly, as an independent check on the recorded locations. GL answers -1 for a
    // name that is not an active uniform.
    GLint Location(GLuint program, const char* name) const { return gl().glGetUniformLocation(program, name); }

    std::vector<GLuint> m_programs;
};

} // namespace

TEST(QelProgramCacheKeyTest, TheKeyIsTheDigestOfTheSourcesInOrder)
{
    using Stages = std::vector<std::pair<std::int32_t, CVxByteArray>>;
    EXPECT_EQ(QelProgramCacheKey({ { 0, "abc" } }), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(QelProgramCacheKey(Stages {}), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    // Stage codes and boundaries are not part of the digest; the order is.
    EXPECT_EQ(QelProgramCacheKey({ { 0, "ab" }, { 4, "c" } }), QelProgramCacheKey({ { 5, "abc" } }));
    // The same pieces in another order give the text cab instead of abc, and so another key.
    EXPECT_NE(QelProgramCacheKey({ { 0, "c" }, { 4, "ab" } }), QelProgramCacheKey({ { 0, "ab" }, { 4, "c" } }));
}

// Uses shaders from the bake, so the reflection data, the chosen dialect and the linked program
// all have to fit together.
TEST_F(CQelOglContextProgramsTest, ABakedProgramKnowsItsBlockMembersAndSamplers)
{
    const SQelOglProgram* program
        = Build(baked("QelTestTexture.vert.zvc", QelSlotVertex), baked("QelTestTexture.frag.zvc", QelSlotFragment));
    ASSERT_NE(program->program, 0u);
    m_programs.push_back(program->program);
    struct SExpected {
        const char* name;
        std::int32_t type;
        std::int32_t offset;
        std::int32_t size;
    };
    // The dialect chosen here declares the blocks as structs: every member is a uniform of its own.
    const SExpected expected[] = { { "transform.mvp", QelTypeMat4, 0, 64 }, { "transform.offset", QelTypeVec4, 64, 16 },
        { "tint.tint", QelTypeVec4, 0, 16 }, { "tint.opacity", QelTypeFloat, 16, 4 } };
    // An ASSERT, because the loop below indexes the list by the expected count. The order is fixed
    // as well: the vertex block comes first, then the fragment block, each in member order.
    ASSERT_EQ(program->memberUniforms.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const SQelOglMemberUniform& uniform = program->memberUniforms[i];
        EXPECT_EQ(uniform.location, Location(program->program, expected[i].name)) << expected[i].name;
        EXPECT_EQ(uniform.type, expected[i].type) << expected[i].name;
        // Offsets count from the start of the member's own block, which is why tint.tint is at 0
        // again after transform.offset at 64.
        EXPECT_EQ(uniform.offset, expected[i].offset) << expected[i].name;
        EXPECT_EQ(uniform.size, expected[i].size) << expected[i].name;
        // A count of 0 marks a plain member. An array has its length here, as the flattened blocks
        // test shows with 4.
        EXPECT_EQ(uniform.arrayCount, 0);
    }
    EXPECT_TRUE(program->blockBindings.empty());
    ASSERT_EQ(program->samplerLocations.size(), 1u);
    // The record pairs the location in the program with the binding number from the reflection
    // data, so the two may differ.
    EXPECT_EQ(program->samplerLocations[0].location, Location(program->program, "source"));
    EXPECT_EQ(program->samplerLocations[0].binding, 1);
    EXPECT_EQ(gl().glGetError(), GLenum(GL_NO_ERROR));
}

// With real blocks the record holds a block index and a binding instead of one uniform per member.
// The block appears in the reflection data of both stages, but must end up in the list once.
TEST_F(CQelOglContextProgramsTest, ARealBlockThatBothStagesDeclareIsBoundOnce)
{
    SShaderInterface shared;
    shared.uniformBlocks = { block("Shared", "shared", 3, { TestBlockMember("tint", QelTypeVec4, 0, 16) }) };
    const char* declaration = "layout(std140) uniform Shared { vec4 tint; } shared;\n";
    const SQelShaderStage vertex = stage(QelSlotVertex,
        std::string("#version 150\n") + declaration + "void main() { gl_Position = shared.tint; }\n",
        QelCodeUniformBlocks, shared);
    const SQelShaderStage fragment = stage(QelSlotFragment,
        std::string("#version 150\n") + declaration + "out vec4 color;\nvoid main() { color = shared.tint; }\n",
        QelCodeUniformBlocks, shared);
    const SQelOglProgram* program = Build(vertex, fragment);
    m_programs.push_back(program->program);
    ASSERT_EQ(program->blockBindings.size(), 1u);
    EXPECT_EQ(program->blockBindings[0].binding, 3);
    EXPECT_TRUE(program->memberUniforms.empty());
    // Starts at -1 so that a query which fails and writes nothing cannot pass for a binding.
    GLint binding = -1;
    // GLSL 150 source cannot state a binding and GL starts each block at 0, so the 3 can only have
    // been set through the API.
    gl().glGetActiveUniformBlockiv(
        program->program, program->blockBindings[0].blockIndex, GL_UNIFORM_BLOCK_BINDING, &binding);
    EXPECT_EQ(binding, 3);
}

// Flattened members have no block in GL, so they are found by composing their names. The test
// covers a plain array, an array of structs and a single struct, then the two ways of joining the
// instance and member names.
TEST_F(CQelOglContextProgramsTest, FlattenedBlocksAreFoundByTheirMembersNames)
{
    const SQelShaderBlockVariable v = TestBlockMember("v", QelTypeVec4, 0, 16);
    SShaderInterface interface;
    interface.uniformBlocks = {
        block("UB", "ub", 0, { TestBlockMember("color", QelTypeVec4, 0, 16) }),
        block("Inst", "inst", 2,
            { TestBlockMember("scale", QelTypeFloat, 0, 4, { 4 }),
                TestBlockMember("arr", QelTypeStruct, 64, 48, { 3 }, { v }),
                TestBlockMember("single", QelTypeStruct, 112, 16, {}, { v }) }),
    };
    const std::string structs
        = "#version 150\nstruct E { vec4 v; };\nstruct Inst { float scale[4]; E arr[3]; E single; };\n"
          "uniform Inst inst;\n";
    // Every uniform is used, because a linker may drop those that do not affect the output, and
    // their lookup would then give -1.
    const std::string body = "void main() { gl_Position = ub_color * inst.scale[3] + inst.arr[0].v + inst.arr[1].v"
                             " + inst.arr[2].v + inst.single.v; }\n";
    const SQelShaderStage underscore = stage(QelSlotVertex, structs + "uniform vec4 ub_color;\n" + body, 0, interface);
    const SQelShaderStage fragment = stage(QelSlotFragment, kFragment);
    const SQelOglProgram* program = Build(underscore, fragment);
    m_programs.push_back(program->program);
    // Without the underscore flag the block is looked for as ub.color, which this program lacks.
    const std::vector<std::pair<const char*, std::int32_t>> expected = { { "inst.scale", 0 }, { "inst.arr[0].v", 64 },
        { "inst.arr[1].v", 80 }, { "inst.arr[2].v", 96 }, { "inst.single.v", 112 } };
    ASSERT_EQ(program->memberUniforms.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(program->memberUniforms[i].location, Location(program->program, expected[i].first))
            << expected[i].first;
        EXPECT_EQ(program->memberUniforms[i].offset, expected[i].second) << expected[i].first;
        EXPECT_EQ(program->memberUniforms[i].blockBinding, 2);
    }
    // An array of plain values is a single entry with a count, while an array of structs gets an
    // entry per element.
    EXPECT_EQ(program->memberUniforms[0].arrayCount, 4);

    // With the underscore flag the plain uniform is found instead.
    const SQelShaderStage flagged
        = stage(QelSlotVertex, structs + "uniform vec4 ub_color;\n" + body, QelCodeFlattenedMembers, interface);
    const SQelOglProgram* second = Build(flagged, fragment);
    m_programs.push_back(second->program);
    ASSERT_FALSE(second->memberUniforms.empty());
    // Blocks are walked in order, so the member of the first block now leads the list. The source
    // text is the same as before; only the flag that steers the lookup has changed.
    EXPECT_EQ(second->memberUniforms[0].location, Location(second->program, "ub_color"));
}

// Each of the three members has a shape that cannot be flattened. They are skipped one at a time,
// so one unsupported member does not stop the others from being looked at, and the program still
// links.
TEST_F(CQelOglContextProgramsTest, ShapesThatFlatteningCannotExpressAreSkippedWithAWarning)
{
    SShaderInterface interface;
    const SQelShaderBlockVariable inner
        = TestBlockMember("inner", QelTypeStruct, 0, 16, {}, { TestBlockMember("v", QelTypeVec4, 0, 16) });
    interface.uniformBlocks = { block("B", "b", 0,
        { TestBlockMember("grid", QelTypeVec4, 0, 64, { 2, 2 }),
            TestBlockMember("nested", QelTypeStruct, 64, 16, {}, { inner }),
            TestBlockMember(
                "table", QelTypeStruct, 80, 64, { 2, 2 }, { TestBlockMember("v", QelTypeVec4, 0, 16) }) }) };
    // The program really has a uniform called b_grid, so its absence from the record comes from
    // the two dimensions in the reflection data and not from a failed lookup.
    const SQelShaderStage vertex
        = stage(QelSlotVertex, "#version 150\nuniform vec4 b_grid[2];\nvoid main() { gl_Position = b_grid[1]; }\n",
            QelCodeFlattenedMembers, interface);
    SQelOglProgram* program = nullptr;
    // The lookup runs inside Build, so the whole call is wrapped to catch its warnings, and the
    // record is passed out through the captured pointer.
    const std::string output = debugOutputOf([&] { program = Build(vertex, stage(QelSlotFragment, kFragment)); });
    m_programs.push_back(program->program);
    // The complete output is compared, so the warnings must also come in member order with nothing
    // between them.
    EXPECT_EQ(output,
        "Array 'grid' has more than one dimension. This is not supported.\n"
        "Right now nested structs are not supported. 'inner' was ignored.\n"
        "Array of struct 'table' has more than one dimension which is not supported!\n");
    EXPECT_TRUE(program->memberUniforms.empty());
}

// Follows one record from its creation to its last release. The program is left out of m_programs
// on purpose, since the releases here delete it.
TEST_F(CQelOglContextProgramsTest, ProgramsAreSharedByKeyAndDeletedWithTheirLastUser)
{
    SQelOglProgram* program = Build(stage(QelSlotVertex, "#version 150\nvoid main() { gl_Position = vec4(0.0); }\n"),
        stage(QelSlotFragment, kFragment));
    const GLuint name = program->program;
    const CVxByteArray key = program->key;
    EXPECT_EQ(context->FindProgram(key), program);
    // A new record starts with two references, so the first release below must leave the program
    // alive and the second must delete it.
    EXPECT_EQ(program->refCount, 2);
    EXPECT_EQ(context->FindProgram("unknown"), nullptr);

    // Releasing a record that is not the cached one changes nothing.
    SQelOglProgram stranger;
    stranger.key = key;
    stranger.program = name;
    context->ReleaseProgram(&stranger);
    context->ReleaseProgram(nullptr);

    const auto isProgram = reinterpret_cast<PFNGLISPROGRAMPROC>(context->GetGLContext()->getProcAddress("glIsProgram"));
    context->UseProgram(name);
    context->ReleaseProgram(program);
    EXPECT_TRUE(isProgram(name));
    // GL keeps a deleted program alive while it is current, and glIsProgram would still report it.
    // Unbinding first makes the check after the last release meaningful.
    context->UseProgram(0);
    context->ReleaseProgram(program);
    EXPECT_EQ(context->FindProgram(key), nullptr);
    EXPECT_FALSE(isProgram(name));

    // A new program may get the same name: binding it must reach the driver.
    CGLCallLog log(gl());
    VX_WATCH_GL(log, glUseProgram);
    // Program 0 was already bound before the last release, so a context that skips repeated binds
    // would normally stay silent. The logged call shows that deleting the program also cleared the
    // remembered binding.
    context->UseProgram(0);
    EXPECT_EQ(log.Take(), Strings { "glUseProgram(0x0)" });
}

// The same description is used for both attempts and so gives the same key. A record left behind
// by the refused attempt would be found by the second one, which would then take over a program
// named 0.
TEST_F(CQelOglContextProgramsTest, AProgramThatGLCouldNotCreateLeavesNoRecordUnderItsKey)
{
    SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(QelFormatRGBA8, -1, 0));
    desc.SetShaderStage(baked("QelTestCopy.vert.zvc", QelSlotVertex));
    desc.SetShaderStage(baked("QelTestCopy.frag.zvc", QelSlotFragment));
    {
        // The log lives in its own scope, so the replaced function is gone again before the second
        // attempt.
        CGLCallLog log(gl());
        // The plus turns the lambda into a plain function pointer, which works only as long as it
        // captures nothing.
        log.Replace<&CVxOpenGLFunctionTable::glCreateProgram>(+[]() -> GLuint { return 0; });
        CVxRefPtr<CQelGraphicsPipelineState> refused(context->CreateGraphicsPipelineState(&desc));
        EXPECT_FALSE(refused->IsValid());
    }
    // The same sources link once GL can make programs again.
    CVxRefPtr<CQelGraphicsPipelineState> pipeline(context->CreateGraphicsPipelineState(&desc));
    EXPECT_TRUE(pipeline->IsValid());
}

// Each slot has its own cache, keyed by source and limited to 128 shaders. The test fills the
// vertex cache up to the limit, goes one past it, and checks that the fragment cache is not
// touched by this.
TEST_F(CQelOglContextProgramsTest, ShadersAreCompiledOncePerSourceInBoundedCaches)
{
    CGLCallLog log(gl());
    VX_WATCH_GL(log, glCreateShader);
    const SQelShaderStage vertex = stage(QelSlotVertex, "#version 150\nvoid main() { gl_Position = vec4(0.0); }\n");
    const SQelShaderStage fragment = stage(QelSlotFragment, kFragment);
    m_programs.push_back(Build(vertex, fragment)->program);
    m_programs.push_back(Build(vertex, fragment)->program);
    // Two programs were built, but only one vertex and one fragment shader were created for them.
    EXPECT_EQ(log.Take().size(), 2u);
    EXPECT_EQ(context->GetCachedShaderCount(QelSlotVertex), 1);

    const GLuint program = gl().glCreateProgram();
    m_programs.push_back(program);
    // The loop adds 127 new sources to the one already cached, which reaches 128 exactly. The
    // numbers start at 2, so no text repeats an earlier one. The program only collects the shaders
    // and is never linked.
    for (int i = 2; i <= 128; ++i) {
        const std::string source = "#version 150\nvoid main() { gl_Position = vec4(" + std::to_string(i) + ".0); }\n";
        ASSERT_TRUE(context->CompileAndAttachShader(program, stage(QelSlotVertex, source)));
    }
    EXPECT_EQ(context->GetCachedShaderCount(QelSlotVertex), 128);
    ASSERT_TRUE(context->CompileAndAttachShader(program, stage(QelSlotVertex, "#version 150\nvoid main() {}\n")));
    // The source after the limit empties the cache first and is then stored alone, so the count
    // falls to 1 rather than staying at 128.
    EXPECT_EQ(context->GetCachedShaderCount(QelSlotVertex), 1);
    EXPECT_EQ(context->GetCachedShaderCount(QelSlotFragment), 1);

    context->ReleaseCachedObjects();
    EXPECT_EQ(context->GetCachedShaderCount(QelSlotVertex), 0);
    EXPECT_EQ(context->GetCachedShaderCount(QelSlotFragment), 0);
    EXPECT_EQ(gl().glGetError(), GLenum(GL_NO_ERROR));
}

// Goes through the failures in the order a program meets them: compiling, linking, then choosing a
// variant. One program serves for all, since a shader that failed to compile is not attached to
// it.
TEST_F(CQelOglContextProgramsTest, CompileAndLinkFailuresCarryTheDriversLog)
{
    const GLuint program = gl().glCreateProgram();
    m_programs.push_back(program);
    const char* broken = "#version 150\nvoid main() { error }\n";
    bool compiled = true;
    const std::string compileLog
        = debugOutputOf([&] { compiled = context->CompileAndAttachShader(program, stage(QelSlotVertex, broken)); });
    EXPECT_FALSE(compiled);
    EXPECT_EQ(compileLog.rfind("Failed to compile shader: 0:2(", 0), 0u) << compileLog;
    EXPECT_NE(compileLog.find(std::string("\nSource was:\n") + broken), std::string::npos) << compileLog;
    // A failed shader is not cached, so the next request for the same source compiles it anew.
    EXPECT_EQ(context->GetCachedShaderCount(QelSlotVertex), 0);

    // This compiles, because a missing main is an error only when the program is linked.
    ASSERT_TRUE(context->CompileAndAttachShader(program, stage(QelSlotVertex, "#version 150\nvoid helper() {}\n")));
    bool linked = true;
    const std::string linkLog = debugOutputOf([&] { linked = context->LinkProgram(program); });
    EXPECT_FALSE(linked);
    EXPECT_EQ(linkLog.rfind("Failed to link shader program due to: ", 0), 0u) << linkLog;
    EXPECT_NE(linkLog.find("main"), std::string::npos) << linkLog;

    // A stage without a fitting variant never reaches the driver.
    const SQelShaderStage es100 { QelSlotFragment, ShaderWithVariants(4, { GlslVariant(100, true, "#version 100\n") }),
        0 };
    EXPECT_EQ(debugOutputOf([&] { compiled = context->CompileAndAttachShader(program, es100); }),
        "Failed to find a glsl shader source!\n");
    EXPECT_FALSE(compiled);
    EXPECT_FALSE(context->CompileAndAttachShader(program, { 3, es100.shader, 0 }));

    const SQelShaderStage compute = baked("QelTestFill.comp.zvc", QelSlotCompute);
    EXPECT_TRUE(context->CompileAndAttachShader(gl().glCreateProgram(), compute));
}

// Inputs and outputs are paired by location and their names compared, because GLSL versions
// without location qualifiers on varyings match them by name. A mismatch is only a warning.
TEST_F(CQelOglContextProgramsTest, VaryingsThatMeetByLocationShouldMeetByName)
{
    const auto descWith
        = [](std::vector<SQelShaderInOutVariable> inputs, std::vector<SQelShaderInOutVariable> outputs) {
              SShaderInterface interface;
              interface.inputs = std::move(inputs);
              interface.outputs = std::move(outputs);
              return ShaderWithVariants(0, { GlslVariant(150, false, "#version 150\n") }, interface);
          };
    const auto variable = [](const char* name, std::int32_t location) {
        SQelShaderInOutVariable v;
        v.name = name;
        v.location = location;
        return v;
    };
    const auto vertex = descWith({}, { variable("v_uv", 0), variable("v_color", 1), variable("v_alone", 5) });
    // Two inputs share location 1, but only the first one is compared with v_color, so there is
    // one warning. The output at location 5 meets no input and is passed over silently.
    const auto fragment = descWith({ variable("v_uv", 0), variable("v_tint", 1), variable("v_other", 1) }, {});
    EXPECT_EQ(debugOutputOf([&] { context->CheckVaryings(vertex->GetDescription(), fragment->GetDescription()); }),
        "Vertex shader output 'v_color' does not match fragment input 'v_tint'. This should be avoided because it "
        "causes problems with older GLSL versions.\n");
    const auto empty = descWith({}, {});
    EXPECT_EQ(debugOutputOf([&] { context->CheckVaryings(vertex->GetDescription(), empty->GetDescription()); }), "");
    // A stage without reflection data comes in as null, which ends the check without a message.
    EXPECT_EQ(debugOutputOf([&] { context->CheckVaryings(nullptr, fragment->GetDescription()); }), "");
}

// Input locations are set at link time and do not appear in the source, so programs with equal
// sources but different locations must not share a key. The names and locations are therefore
// added to the vertex source as a comment line before the digest is taken.
TEST_F(CQelOglContextProgramsTest, TheKeyCoversTheVertexInputsAndSkipsStagesWithoutVariants)
{
    const SQelShaderStage vertex = stage(QelSlotVertex, "#version 150\nvoid main() {}\n");
    const SQelShaderStage fragment = stage(QelSlotFragment, kFragment);
    const SQelShaderStage stages[] = { vertex, fragment, { QelSlotCompute, nullptr, 0 } };
    SQelGlslSource variants[3];
    const auto keyOf = [&](std::vector<SQelShaderInOutVariable> inputs) {
        return context->ComposeProgramKey(stages, 3, inputs, variants);
    };
    const SQelShaderInOutVariable position = TestInput("position", QelTypeVec2, 0);
    const SQelShaderInOutVariable uv = TestInput("uv", QelTypeVec2, 1);
    const CVxByteArray key = keyOf({ position, uv });
    // The third stage has no shader and adds nothing to the digest; its variant stays empty.
    EXPECT_EQ(key,
        QelProgramCacheKey({ { QelStageCodeVertex, "#version 150\nvoid main() {}\n\n // position0uv1\n" },
            { QelStageCodeFragment, kFragment } }));
    EXPECT_EQ(variants[0].version, 150);
    EXPECT_TRUE(variants[2].source.isEmpty());
    // The inputs are put in order before they are written, so the order in which a caller lists
    // them does not matter.
    EXPECT_EQ(keyOf({ uv, position }), key);
    // When a name comes twice the first one counts: uv stays at location 1 and the later 7 is
    // ignored.
    EXPECT_EQ(keyOf({ uv, position, TestInput("uv", QelTypeVec2, 7) }), key);
    EXPECT_NE(keyOf({ position, TestInput("uv", QelTypeVec2, 2) }), key);

    // A shader without any variants is skipped like a missing one. The key then covers the vertex
    // stage alone, whose comment line is still added with no inputs in it.
    const SQelShaderStage withoutVariants[] = { vertex, { QelSlotFragment, ShaderWithVariants(4, {}), 0 } };
    EXPECT_EQ(context->ComposeProgramKey(withoutVariants, 2, {}, variants),
        QelProgramCacheKey({ { QelStageCodeVertex, "#version 150\nvoid main() {}\n\n // \n" } }));
    // Having variants of which none fits is a failure, unlike having none at all: the key comes
    // back empty, so a caller can tell that no program can be built.
    const SQelShaderStage unusable[]
        = { vertex, { QelSlotFragment, ShaderWithVariants(4, { GlslVariant(100, true, "x") }), 0 } };
    EXPECT_EQ(debugOutputOf([&] { EXPECT_TRUE(context->ComposeProgramKey(unusable, 2, {}, variants).isEmpty()); }),
        "Failed to find a glsl shader source!\n");
}
