#include "CVxOpenGLFunctionTable.h"
#include "CGLCallLog.h"
#include "CVxOpenGLContext.h"
#include "CVxOpenGLFunctions.h"
#include "VxFlushGLErrors.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A driver that exports only the listed names, each at its own address; it notes every lookup.
struct SExports {
    std::map<std::string, int> addresses;
    std::vector<std::string> lookups;

    void* operator()(const char* name)
    {
        // Noted before the search, so names that are not exported are recorded too.
        lookups.emplace_back(name);
        const auto found = addresses.find(name);
        // The address of the map's own value serves as the entry point: it differs for each name
        // and stays valid as long as the element is in the map.
        return found != addresses.end() ? &found->second : nullptr;
    }
    void* address(const std::string& name) { return &addresses.at(name); }
};

void* resolve(SExports& exports, const char* name)
{
    // The lambda captures by reference, so the lookups land in the caller's object and can be
    // checked afterwards.
    return CVxOpenGLFunctionTable::resolveEntryPoint([&](const char* candidate) { return exports(candidate); }, name);
}

class CurrentContextTest : public LoggerTest {
protected:
    void Make(std::int32_t flags)
    {
        context = std::make_unique<CVxOpenGLContext>(1);
        ASSERT_TRUE(context->create(false, flags));
        ASSERT_TRUE(context->makeCurrent());
        table = context->functions()->table();
        ASSERT_NE(table, nullptr);
    }
    void TearDown() override
    {
        // The context is null if Make was never called or failed early. It is released here,
        // before the base class tears down, and destroyed later with the fixture.
        if (context)
            context->doneCurrent();
        LoggerTest::TearDown();
    }

    std::unique_ptr<CVxOpenGLContext> context;
    CVxOpenGLFunctionTable* table = nullptr;
};

} // namespace

TEST(CVxOpenGLFunctionTableTest, AMissingNameFallsBackToTheSuffixesInOrder)
{
    SExports onlyExt { { { "glBlitFramebufferEXT", 0 } }, {} };
    EXPECT_EQ(resolve(onlyExt, "glBlitFramebuffer"), onlyExt.address("glBlitFramebufferEXT"));
    // The full list pins the order and shows that the search ends at the first hit, here the
    // fourth name.
    EXPECT_EQ(onlyExt.lookups,
        (std::vector<std::string> {
            "glBlitFramebuffer", "glBlitFramebufferARB", "glBlitFramebufferOES", "glBlitFramebufferEXT" }));

    // The plain name wins although a suffixed one is exported as well.
    SExports both { { { "glDrawBuffers", 0 }, { "glDrawBuffersARB", 0 } }, {} };
    EXPECT_EQ(resolve(both, "glDrawBuffers"), both.address("glDrawBuffers"));

    SExports nvidia { { { "glFooNV", 0 }, { "glFooANGLEX", 0 } }, {} };
    EXPECT_EQ(resolve(nvidia, "glFoo"), nvidia.address("glFooNV"));
    // Six lookups are the plain name and five suffixes, with NV last; the ANGLEX spelling is not
    // among them.
    EXPECT_EQ(nvidia.lookups.size(), 6u);

    SExports none;
    EXPECT_EQ(resolve(none, "glNothing"), nullptr);
    // A name that leaves no room for a suffix is asked for as it is only.
    const std::string longName(510, 'g');
    EXPECT_EQ(resolve(none, longName.c_str()), nullptr);
    // Six failed lookups for glNothing plus a single one for the long name.
    EXPECT_EQ(none.lookups.size(), 7u);
}

using CVxOpenGLFunctionTableGLTest = CurrentContextTest;

TEST_F(CVxOpenGLFunctionTableGLTest, DesktopTablesStandInForTheOpenGLESForms)
{
    Make(0);
    CGLCallLog log(*table);
    // Watching the double-precision desktop functions shows that the float forms called below end
    // up in them. The arguments are exact binary fractions, so neither the conversion nor the
    // printed text rounds.
    VX_WATCH_GL(log, glClearDepth);
    VX_WATCH_GL(log, glDepthRange);
    table->glClearDepthf(0.5f);
    table->glDepthRangef(0.25f, 0.75f);
    EXPECT_EQ(log.Take(), (std::vector<std::string> { "glClearDepth(0.5)", "glDepthRange(0.25,0.75)" }));
    // Reading the value back shows that the logged call also reached the driver.
    GLfloat depth = 0;
    table->glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depth);
    EXPECT_EQ(depth, 0.5f);

    // No shader 7 exists: the stand-in answers by the name alone.
    EXPECT_TRUE(table->glIsShader(7));
    EXPECT_TRUE(table->glIsProgram(1));
    EXPECT_FALSE(table->glIsProgram(0));
    GLint range[2] = { -1, -1 };
    GLint precision = -1;
    table->glGetShaderPrecisionFormat(GL_FRAGMENT_SHADER, GL_HIGH_FLOAT, range, &precision);
    EXPECT_EQ(range[0] + range[1] + precision, 0);
    table->glReleaseShaderCompiler();
    EXPECT_EQ(table->glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(CVxOpenGLFunctionTableGLTest, OpenGLESTablesCallTheDriversOwnForms)
{
    Make(VxOpenGLES2);
    // The same name 7 answers true on the desktop table; here the driver knows that no such shader
    // exists.
    EXPECT_FALSE(table->glIsShader(7));
    GLint range[2] = { 0, 0 };
    GLint precision = 0;
    table->glGetShaderPrecisionFormat(GL_FRAGMENT_SHADER, GL_HIGH_FLOAT, range, &precision);
    // 23 is the number of stored mantissa bits in a single-precision float.
    EXPECT_EQ(precision, 23);
    table->glClearDepthf(0.25f);
    GLfloat depth = 0;
    table->glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depth);
    EXPECT_EQ(depth, 0.25f);
}

TEST_F(CVxOpenGLFunctionTableGLTest, TheWordsAreComputedOnceForTheGroup)
{
    Make(0);
    CVxOpenGLFunctions* functions = context->functions();
    // -1 means not computed yet; the first flag query below fills the word in.
    EXPECT_EQ(table->extensionWord.load(), -1);
    EXPECT_TRUE(functions->hasExtensionFlag(VxGLMapBufferRange));
    EXPECT_FALSE(functions->hasExtensionFlag(VxGLPVRTCTextureCompression));
    EXPECT_TRUE(functions->hasFeatureFlag(VxGLRGTextures | VxGLPVRTCTextureCompression));
    const std::int32_t extensionWord = table->extensionWord.load();
    EXPECT_NE(extensionWord, -1);

    // Another member of the group reads the words the first one computed.
    CVxOpenGLContext member(1);
    // The share context has to be set before create, because a context joins its group when it is
    // created.
    member.setShareContext(context.get());
    ASSERT_TRUE(member.create(false, VxOpenGLES2));
    ASSERT_TRUE(member.makeCurrent());
    EXPECT_EQ(member.functions()->table(), table);
    EXPECT_EQ(member.functions()->extensionWord(), extensionWord);
    member.doneCurrent();
}

TEST_F(CVxOpenGLFunctionTableGLTest, FlushingErrorsNamesThePlaceGiven)
{
    Make(0);
    struct SCase {
        const char* file;
        const char* function;
        int line;
        const char* expected;
    };
    const SCase cases[] = {
        { "effect.cpp", "Render", 12, "Flushed GL error 0x500! fileName=effect.cpp, funcName=Render, lineNum=12\n" },
        { nullptr, "Render", -1, "Flushed GL error 0x500! funcName=Render\n" },
        { "effect.cpp", nullptr, 0, "Flushed GL error 0x500! fileName=effect.cpp, lineNum=0\n" },
        { nullptr, nullptr, -5, "Flushed GL error 0x500!\n" },
    };
    for (const SCase& c : cases) {
        // The value is no valid capability, so GL records GL_INVALID_ENUM, which is 0x500.
        table->glEnable(0xFFFF);
        EXPECT_EQ(debugOutputOf([&] { VxFlushGLErrors(c.file, c.function, c.line); }), c.expected);
    }
    // With no error pending nothing is printed, which also shows that the flushes above emptied
    // the error state.
    EXPECT_EQ(debugOutputOf([] { VxFlushGLErrors("a", "b", 1); }), "");
}
