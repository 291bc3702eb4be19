#include "CTemporaryFolder.h"
#include "CVxFile.h"
#include "OglContextTest.h"
#include "QelOglProgramBinaryFile_p.h"
#include "QelOglProgramBinary_p.h"
#include "QelOglProgramCacheDir_p.h"
#include "QelSoftwareRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kKey = "0123456789abcdef0123456789abcdef01234567";

// Linked programs on a real context, written to and read from a cache folder of the test's own.
// llvmpipe has program binaries only while Mesa's shader cache is on, as the test environment
// leaves it.
class QelOglProgramBinaryTest : public OglContextTest {
protected:
    void SetUp() override
    {
        OglContextTest::SetUp();
        if (!context->GetCapabilities().HasB(QelOglProgramBinaries))
            GTEST_SKIP() << "the driver offers no program binaries";
    }
    void TearDown() override
    {
        for (GLuint program : m_programs)
            gl().glDeleteProgram(program);
        OglContextTest::TearDown();
    }

    GLuint NewProgram()
    {
        m_programs.push_back(gl().glCreateProgram());
        return m_programs.back();
    }
    GLuint LinkedProgram()
    {
        const GLuint program = NewProgram();
        const char* const sources[] = {
            "#version 150\nin vec4 position;\nvoid main() { gl_Position = position; }\n",
            "#version 150\nout vec4 color;\nvoid main() { color = vec4(0.25, 0.5, 0.75, 1.0); }\n",
        };
        const GLenum types[] = { GL_VERTEX_SHADER, GL_FRAGMENT_SHADER };
        for (int i = 0; i < 2; ++i) {
            const GLuint shader = gl().glCreateShader(types[i]);
            gl().glShaderSource(shader, 1, &sources[i], nullptr);
            gl().glCompileShader(shader);
            gl().glAttachShader(program, shader);
            gl().glDeleteShader(shader);
        }
        EXPECT_TRUE(context->LinkProgram(program));
        return program;
    }
    bool IsLinked(GLuint program)
    {
        GLint linked = GL_FALSE;
        gl().glGetProgramiv(program, GL_LINK_STATUS, &linked);
        return linked == GL_TRUE;
    }
    // Where kKey's binary is kept on this context, or under another processor count.
    std::string CacheFile(int processors = QelOglUsableProcessorCount()) const
    {
        const CVxByteArray name = QelOglProgramBinaryFileName(kKey, context->GetRenderer(), processors);
        return "qelaoglprogramcache/" + std::string(name.constData(), std::size_t(name.size()));
    }
    // Saves a linked program under kKey and answers the file.
    std::string SavedFile()
    {
        SaveQelOglProgramBinary(dir, *context, kKey, LinkedProgram());
        return folder.contentsOf(CacheFile());
    }
    bool CacheFileExists() const { return folder.exists(CacheFile()); }
    void WriteCacheFile(const std::string& contents) const { folder.makeFile(CacheFile(), contents); }
    std::string LoadOutput(GLuint program, bool& loaded)
    {
        return debugOutputOf([&] { loaded = LoadQelOglProgramBinary(dir, *context, kKey, program); });
    }

    CTemporaryFolder folder;
    QelOglProgramCacheDir dir { folder.path(), CVxString() };
    std::vector<GLuint> m_programs;
};

} // namespace

TEST(QelOglProgramCacheDirTest, TheGenericCacheComesFirstAndTheApplicationCacheStandsIn)
{
    CTemporaryFolder folder;
    const QelOglProgramCacheDir generic(folder.pathOf("generic/deep"), folder.pathOf("application"));
    EXPECT_EQ(generic.folder, folder.pathOf("generic/deep/qelaoglprogramcache/"));
    EXPECT_TRUE(generic.usable);
    EXPECT_TRUE(folder.exists("generic/deep/qelaoglprogramcache"));
    EXPECT_FALSE(folder.exists("application"));

    // A folder below a plain file cannot be made, whoever runs the test.
    folder.makeFile("blocked");
    const QelOglProgramCacheDir fallback(folder.pathOf("blocked"), folder.pathOf("application"));
    EXPECT_EQ(fallback.folder, folder.pathOf("application/qelaoglprogramcache/"));
    EXPECT_TRUE(fallback.usable);
    const QelOglProgramCacheDir fromEmpty(CVxString(), folder.pathOf("application"));
    EXPECT_EQ(fromEmpty.folder, fallback.folder);

    EXPECT_FALSE(QelOglProgramCacheDir(folder.pathOf("blocked"), folder.pathOf("blocked/too")).usable);
    EXPECT_FALSE(QelOglProgramCacheDir(CVxString(), CVxString()).usable);
}

TEST(QelOglProgramCacheDirTest, TheProcessFolderIsInTheUsersCache)
{
    const QelOglProgramCacheDir& dir = QelOglProgramCacheDir::Instance();
    EXPECT_EQ(&dir, &QelOglProgramCacheDir::Instance());
    EXPECT_EQ(dir.folder, CVxString::fromLocal8Bit(std::getenv("XDG_CACHE_HOME")) + "/qelaoglprogramcache/");
    EXPECT_TRUE(dir.usable);
}

TEST_F(QelOglProgramBinaryTest, ASavedProgramLoadsLinkedIntoANewProgram)
{
    const std::string file = SavedFile();
    const SQelOglProgramBinaryOrigin origin { QelOglProgramBinaryContextKind(false, false), context->GetVendor(),
        context->GetRenderer(), CVxByteArray(reinterpret_cast<const char*>(gl().glGetString(GL_VERSION))) };
    ASSERT_GT(file.size(), QelOglProgramBinaryOffset(origin));
    SQelOglProgramBinaryPayload payload;
    const CVxByteArray bytes(file.data(), int(file.size()));
    ASSERT_EQ(QelCheckOglProgramBinaryFile(bytes, origin, payload), EQelOglProgramBinaryCheck::Usable);
    EXPECT_EQ(file.size(), QelOglProgramBinaryOffset(origin) + payload.size);

    const GLuint program = NewProgram();
    bool loaded = false;
    EXPECT_EQ(LoadOutput(program, loaded), "");
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(IsLinked(program));
    EXPECT_GE(gl().glGetAttribLocation(program, "position"), 0);
    EXPECT_TRUE(CacheFileExists());
}

TEST_F(QelOglProgramBinaryTest, TheContextKeepsItsBinariesInTheProcessFolder)
{
    const CVxByteArray key = "fedcba9876543210fedcba9876543210fedcba98";
    const CVxString file = QelOglProgramCacheDir::Instance().folder
        + CVxString::fromLatin1(QelOglProgramBinaryFileName(key, context->GetRenderer(), QelOglUsableProcessorCount()));
    context->SaveProgramBinary(LinkedProgram(), key);
    EXPECT_TRUE(CVxFile::exists(file));
    const GLuint program = NewProgram();
    EXPECT_EQ(context->LoadProgramBinary(program, key), 0);
    EXPECT_TRUE(IsLinked(program));
    CVxFile::remove(file);
    EXPECT_EQ(context->LoadProgramBinary(NewProgram(), key), 1);
}

TEST_F(QelOglProgramBinaryTest, AFileOfAnotherContextKindIsDeletedWithoutAMessage)
{
    SavedFile();
    std::unique_ptr<CQelOglContext> core = MakeOglContext(VxOpenGLCoreProfile);
    ASSERT_NE(core, nullptr);
    ASSERT_TRUE(core->GetCapabilities().IsCoreProfile());
    context->DoneCurrent();
    ASSERT_TRUE(core->MakeCurrent());
    const GLuint program = core->GL()->glCreateProgram();
    bool loaded = true;
    EXPECT_EQ(debugOutputOf([&] { loaded = LoadQelOglProgramBinary(dir, *core, kKey, program); }), "");
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(CacheFileExists());
    core->GL()->glDeleteProgram(program);
    core->DoneCurrent();
    core.reset();
    ASSERT_TRUE(context->MakeCurrent());
}

TEST_F(QelOglProgramBinaryTest, UnreadableFilesAreDeletedAndMissingOnesAreQuiet)
{
    const std::string valid = SavedFile();
    std::string wrongMagic = valid;
    wrongMagic[0] = 'x';
    struct SCase {
        std::string contents;
        const char* output;
    };
    const SCase cases[] = {
        { valid.substr(0, 11), "Shader program cache size too small!\n" },
        { wrongMagic, "Wrong magic number in shader program cache!\n" },
        { valid.substr(0, valid.size() - 1), "" },
    };
    const GLuint program = NewProgram();
    for (const SCase& c : cases) {
        WriteCacheFile(c.contents);
        bool loaded = true;
        EXPECT_EQ(LoadOutput(program, loaded), c.output);
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(CacheFileExists()) << c.output;
        EXPECT_EQ(LoadOutput(program, loaded), "");
        EXPECT_FALSE(loaded);
    }
}

TEST_F(QelOglProgramBinaryTest, ASoftwareRenderersBinaryIsKeptForItsProcessorCount)
{
    if (!QelRendererNameIsSoftware(context->GetRenderer().constData()))
        GTEST_SKIP() << "the renderer is not software";
    const int processors = QelOglUsableProcessorCount();
    const std::string saved = SavedFile();
    ASSERT_FALSE(saved.empty());
    EXPECT_FALSE(folder.exists(std::string("qelaoglprogramcache/") + kKey));

    // What another count saved is neither read nor touched.
    folder.makeFile(CacheFile(processors + 1), saved);
    CVxFile::remove(folder.pathOf(CacheFile()));
    bool loaded = true;
    EXPECT_EQ(LoadOutput(NewProgram(), loaded), "");
    EXPECT_FALSE(loaded);
    EXPECT_EQ(folder.contentsOf(CacheFile(processors + 1)), saved);
}

TEST_F(QelOglProgramBinaryTest, ABinaryTheDriverRefusesIsStaleAndStaysUntilTheNextSave)
{
    std::string file = SavedFile();
    // The driver's own header goes; ours still matches.
    const std::size_t binary = file.size() - 1;
    for (std::size_t i = file.size() - 64; i <= binary; ++i)
        file[i] = char(0xA5);
    WriteCacheFile(file);
    const GLuint program = NewProgram();
    bool loaded = true;
    const std::string output = LoadOutput(program, loaded);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(output.rfind("glProgramBinary() failed for program ", 0) == 0
        || output.rfind("Stale program binary id=", 0) == 0)
        << output;
    if (output.rfind("Stale", 0) == 0) {
        // Staleness is no error.
        VxSetLogLevel(1);
        EXPECT_EQ(LoadOutput(NewProgram(), loaded), "");
        VxSetLogLevel(3);
    }
    EXPECT_EQ(folder.contentsOf(CacheFile()), file);

    EXPECT_NE(SavedFile(), file);
    EXPECT_EQ(LoadOutput(NewProgram(), loaded), "");
    EXPECT_TRUE(loaded);
}

TEST_F(QelOglProgramBinaryTest, NothingIsWrittenWithoutAFolderOrABinary)
{
    const QelOglProgramCacheDir unusable { CVxString(), CVxString() };
    SaveQelOglProgramBinary(unusable, *context, kKey, LinkedProgram());
    EXPECT_FALSE(CacheFileExists());

    // A program that never linked has no binary.
    EXPECT_EQ(debugOutputOf([&] { SaveQelOglProgramBinary(dir, *context, kKey, NewProgram()); }), "");
    EXPECT_FALSE(CacheFileExists());

    folder.removeFolder("qelaoglprogramcache");
    const std::string output = debugOutputOf([&] { SaveQelOglProgramBinary(dir, *context, kKey, LinkedProgram()); });
    EXPECT_EQ(output.rfind("Failed to create binary program cache file: ", 0), 0u) << output;
}
