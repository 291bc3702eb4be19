#include "CVxResourceFileEngine.h"

#include "CTestResourceBundle.h"
#include "LoggerTest.h"
#include "VxResourceFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine = CVxResourceFileEngine;

std::string compressibleText()
{
    std::string text;
    for (int i = 0; text.size() < 20000; ++i)
        text += "line " + std::to_string(i % 7) + " of a text that packs well\n";
    return text;
}

const std::string kShader = "void main() { gl_FragColor = vec4(1.0); }\n";
const std::string kPacked = compressibleText();

class CVxResourceFileEngineTest : public LoggerTest {
protected:
    CVxResourceFileEngineTest()
        : m_bundle({
            { "shaders/Vignette.frag.zvc", kShader },
            { "packed.txt", kPacked },
            { "empty.txt", "" },
            { "lines.txt", "one\ntwo\n" },
        })
    {
    }
    void SetUp() override
    {
        LoggerTest::SetUp();
        ASSERT_TRUE(m_bundle.registerData());
    }

    static std::string readAll(Engine& engine)
    {
        std::string text(std::size_t(engine.size()) + 1, '\0');
        const std::int64_t n = engine.read(&text[0], std::int64_t(text.size()));
        text.resize(std::size_t(std::max<std::int64_t>(n, 0)));
        return text;
    }

    CTestResourceBundle m_bundle;
};

TEST_F(CVxResourceFileEngineTest, FlagsTellFoldersFilesAndTheRoot)
{
    struct SCase {
        const char* name;
        Engine::FileFlags wanted;
        Engine::FileFlags flags;
    } cases[] = {
        { ":/", Engine::TypeMask | Engine::StateMask, Engine::IsDirectory | Engine::Exists | Engine::IsRoot },
        { ":", Engine::TypeMask | Engine::StateMask, Engine::IsDirectory | Engine::Exists | Engine::IsRoot },
        { ":/shaders", Engine::TypeMask | Engine::StateMask, Engine::IsDirectory | Engine::Exists },
        { ":/shaders/", Engine::StateMask, Engine::Exists },
        { ":/empty.txt", Engine::TypeMask | Engine::StateMask, Engine::IsFile | Engine::Exists },
        { ":/empty.txt", Engine::PermissionMask, 0x4444 },
        { ":/empty.txt", Engine::OwnerRead, 0x4444 },
        { ":/empty.txt", Engine::IsLink, Engine::IsFile },
        { ":/empty.txt", 0, 0 },
        { ":/missing", Engine::TypeMask | Engine::StateMask | Engine::PermissionMask, 0 },
    };
    for (const SCase& c : cases) {
        const Engine engine((CVxString(c.name)));
        EXPECT_EQ(engine.fileFlags(c.wanted), c.flags) << c.name << " " << std::hex << c.wanted;
    }
}

TEST_F(CVxResourceFileEngineTest, FindsNamesThatCleanToAFile)
{
    struct SCase {
        const char* name;
        bool found;
    } cases[] = {
        { ":/shaders/Vignette.frag.zvc", true },
        { ":shaders/Vignette.frag.zvc", true },
        { ":/shaders//Vignette.frag.zvc", true },
        { ":/shaders/./Vignette.frag.zvc", true },
        { ":/Shaders/Vignette.frag.zvc", false },
        { ":/shaders/Vignette.frag.zvc/x", false },
    };
    for (const SCase& c : cases) {
        Engine engine((CVxString(c.name)));
        EXPECT_EQ(engine.open(CVxIODevice::ReadOnly), c.found) << c.name;
        EXPECT_EQ(readAll(engine), c.found ? kShader : std::string()) << c.name;
    }
}

TEST_F(CVxResourceFileEngineTest, NamesItsParts)
{
    struct SCase {
        const char* name;
        Engine::NameKind kind;
        const char* result;
    } cases[] = {
        { ":/shaders/Vignette.frag.zvc", Engine::BaseFileName, "Vignette.frag.zvc" },
        { ":/shaders/Vignette.frag.zvc", Engine::FolderName, ":/shaders" },
        { ":/shaders/Vignette.frag.zvc", Engine::AbsoluteFolderName, ":/shaders" },
        { ":/shaders/Vignette.frag.zvc", Engine::FilePathName, ":/shaders/Vignette.frag.zvc" },
        { ":shaders/Vignette.frag.zvc", Engine::FolderName, ":shaders" },
        { ":shaders/Vignette.frag.zvc", Engine::AbsoluteFolderName, ":/shaders" },
        { ":shaders/Vignette.frag.zvc", Engine::AbsoluteFileName, ":shaders/Vignette.frag.zvc" },
        { ":empty.txt", Engine::BaseFileName, ":empty.txt" },
        { ":empty.txt", Engine::FolderName, ":" },
        { ":empty.txt", Engine::AbsoluteFolderName, ":/" },
        { ":/empty.txt", Engine::FolderName, ":/" },
        { ":", Engine::FilePathName, ":/" },
        { ":/missing/file", Engine::LinkTargetName, ":/missing/file" },
        { ":/missing/file", Engine::NameKind(7), ":/missing/file" },
    };
    for (const SCase& c : cases) {
        const Engine engine((CVxString(c.name)));
        EXPECT_EQ(engine.fileName(c.kind), CVxString(c.result)) << c.name << " kind " << c.kind;
    }
}

TEST_F(CVxResourceFileEngineTest, ReadsAFileInPiecesAndByLines)
{
    Engine engine(CVxString(":/lines.txt"));
    ASSERT_TRUE(engine.open(CVxIODevice::ReadOnly));
    EXPECT_EQ(engine.size(), 8);
    char buffer[16] = {};
    EXPECT_EQ(engine.read(buffer, 2), 2);
    EXPECT_EQ(std::string(buffer, 2), "on");
    EXPECT_EQ(engine.pos(), 2);
    EXPECT_EQ(engine.readLine(buffer, 15), 2);
    EXPECT_EQ(std::string(buffer, 2), "e\n");
    EXPECT_EQ(engine.read(buffer, 100), 4);
    EXPECT_EQ(std::string(buffer, 4), "two\n");
    EXPECT_EQ(engine.read(buffer, 100), 0);
    EXPECT_EQ(engine.read(buffer, -5), 0);
    EXPECT_EQ(engine.readLine(buffer, 15), -1);
}

TEST_F(CVxResourceFileEngineTest, ACompressedFileIsReadInflated)
{
    Engine engine(CVxString(":/packed.txt"));
    ASSERT_TRUE(engine.open(CVxIODevice::ReadOnly));
    EXPECT_EQ(engine.size(), std::int64_t(kPacked.size()));
    EXPECT_EQ(readAll(engine), kPacked);
    // Mapping gives the stored form, which is much smaller.
    Engine::MapExtensionOption whole;
    whole.size = std::int64_t(kPacked.size());
    Engine::MapExtensionReturn mapped;
    EXPECT_FALSE(engine.extension(Engine::MapExtension, &whole, &mapped));

    EXPECT_TRUE(engine.close());
    EXPECT_EQ(engine.pos(), 0);
    ASSERT_TRUE(engine.open(CVxIODevice::ReadOnly));
    EXPECT_EQ(readAll(engine), kPacked);
}

TEST_F(CVxResourceFileEngineTest, SeeksOnlyWithinAFileThatExists)
{
    Engine engine(CVxString(":/lines.txt"));
    ASSERT_TRUE(engine.open(CVxIODevice::ReadOnly));
    EXPECT_TRUE(engine.seek(5));
    EXPECT_FALSE(engine.seek(-1));
    EXPECT_FALSE(engine.seek(9));
    EXPECT_EQ(engine.pos(), 5);
    EXPECT_TRUE(engine.seek(8));
    char byte;
    EXPECT_EQ(engine.read(&byte, 1), 0);

    Engine missing(CVxString(":/missing"));
    EXPECT_FALSE(missing.seek(0));
    EXPECT_EQ(missing.size(), 0);
}

TEST_F(CVxResourceFileEngineTest, RefusesEveryChange)
{
    Engine engine(CVxString(":/lines.txt"));
    const CVxIODevice::OpenMode writingModes[]
        = { CVxIODevice::WriteOnly, CVxIODevice::ReadWrite, CVxIODevice::WriteOnly | CVxIODevice::Truncate };
    for (CVxIODevice::OpenMode mode : writingModes) {
        EXPECT_FALSE(engine.open(mode)) << mode;
        EXPECT_EQ(engine.error(), CVxFileDevice::UnspecifiedError);
        EXPECT_TRUE(engine.errorString().isEmpty());
    }
    EXPECT_EQ(engine.write("x", 1), -1);
    EXPECT_FALSE(engine.remove());
    EXPECT_FALSE(engine.rename(CVxString(":/other.txt")));
    EXPECT_FALSE(engine.renameOverwrite(CVxString(":/other.txt")));
    EXPECT_FALSE(engine.setSize(0));
    EXPECT_FALSE(engine.setPermissions(0x6666));
    EXPECT_FALSE(engine.syncToDisk());
    EXPECT_TRUE(engine.flush());
    EXPECT_TRUE(engine.caseSensitive());
    EXPECT_FALSE(engine.isSequential());
    EXPECT_FALSE(engine.isRelativePath());
    EXPECT_TRUE(engine.id().isEmpty());
}

TEST_F(CVxResourceFileEngineTest, OpeningANameThatIsMissingOrEmptyFails)
{
    Engine missing(CVxString(":/missing.txt"));
    EXPECT_FALSE(missing.open(CVxIODevice::ReadOnly));
    EXPECT_EQ(missing.errorString(), CVxString("No such file or directory"));

    Engine unnamed((CVxString()));
    const std::string output = debugOutputOf([&] { EXPECT_FALSE(unnamed.open(CVxIODevice::ReadOnly)); });
    EXPECT_NE(output.find("CVxResourceFileEngine::open: Missing file name"), std::string::npos) << output;

    unnamed.setFileName(CVxString(":/lines.txt"));
    EXPECT_TRUE(unnamed.open(CVxIODevice::ReadOnly));
    EXPECT_EQ(unnamed.size(), 8);
}

TEST_F(CVxResourceFileEngineTest, MapsOnlyRangesOfTheStoredBytes)
{
    Engine engine(CVxString(":/shaders/Vignette.frag.zvc"));
    const std::int64_t size = std::int64_t(kShader.size());
    struct SCase {
        std::int64_t offset;
        std::int64_t size;
        bool mapped;
    } cases[] = {
        { 0, size, true },
        { 5, size - 5, true },
        { size - 1, 1, true },
        { 0, size + 1, false },
        { size, 1, false },
        { 1, 0, false },
        { -1, 2, false },
        { INT64_MAX, INT64_MAX, false },
    };
    for (const SCase& c : cases) {
        Engine::MapExtensionOption option;
        option.offset = c.offset;
        option.size = c.size;
        Engine::MapExtensionReturn output;
        output.address = reinterpret_cast<unsigned char*>(&output);
        engine.setError(CVxFileDevice::OpenError, CVxString("earlier"));
        ASSERT_EQ(engine.extension(Engine::MapExtension, &option, &output), c.mapped) << c.offset << "+" << c.size;
        if (!c.mapped) {
            EXPECT_EQ(output.address, nullptr);
            EXPECT_EQ(engine.error(), CVxFileDevice::UnspecifiedError);
            EXPECT_TRUE(engine.errorString().isEmpty());
            continue;
        }
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(output.address), std::size_t(c.size)),
            kShader.substr(std::size_t(c.offset), std::size_t(c.size)));
    }
    Engine::UnmapExtensionOption unmap;
    EXPECT_TRUE(engine.extension(Engine::UnmapExtension, &unmap));
    EXPECT_FALSE(engine.extension(Engine::AtEndExtension));
    EXPECT_FALSE(Engine(CVxString(":/shaders")).extension(Engine::MapExtension, nullptr, nullptr));
    EXPECT_TRUE(engine.supportsExtension(Engine::MapExtension));
    EXPECT_TRUE(engine.supportsExtension(Engine::UnmapExtension));
    EXPECT_FALSE(engine.supportsExtension(Engine::AtEndExtension));
    EXPECT_FALSE(engine.supportsExtension(Engine::FastReadLineExtension));
}

// A corrupted bundle may state any inflated length in front of a compressed file, or hold a
// damaged stream: the file then opens empty instead of making room for the stated length.
TEST_F(CVxResourceFileEngineTest, ACompressedFileThatDoesNotInflateAsStatedReadsEmpty)
{
    struct SCase {
        const char* fault;
        std::int64_t statedChange; // added to the stated length
        bool damageChecksum;
        const char* warning;
    } cases[] = {
        { "one byte more", 1, false, "Resource [:/lying.txt] does not inflate to its stated size" },
        { "one byte less", -1, false, "Resource [:/lying.txt] does not inflate to its stated size" },
        { "past what deflate can reach", 0x7FFF0000, false, "does not inflate to its stated size" },
        { "a damaged stream", 0, true, "VxUncompress: Z_DATA_ERROR: Input data is corrupted" },
    };
    for (const SCase& c : cases) {
        CTestResourceBundle bundle({ { "lying.txt", kPacked } });
        unsigned char* payload = bundle.payload("/lying.txt");
        unsigned char* stated = payload + VxResourceFormat::kPayloadHeaderSize;
        VxResourceFormat::store32(stated, std::uint32_t(VxResourceFormat::read32(stated) + c.statedChange));
        if (c.damageChecksum)
            stated[VxResourceFormat::read32(payload) - 1] ^= 0xFF;
        ASSERT_TRUE(bundle.registerData()) << c.fault;
        Engine engine(CVxString(":/lying.txt"));
        const std::string output = debugOutputOf([&] {
            EXPECT_TRUE(engine.open(CVxIODevice::ReadOnly)) << c.fault;
            EXPECT_EQ(engine.size(), 0) << c.fault;
            char byte;
            EXPECT_EQ(engine.read(&byte, 1), 0) << c.fault;
        });
        EXPECT_NE(output.find(c.warning), std::string::npos) << c.fault << ": " << output;
    }
}

} // namespace
