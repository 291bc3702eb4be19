#include "VxCreateFileEngine.h"

#include "CVxAbstractFileEngine_p.h"
#include "CVxFileSystem_p.h"
#include "CVxGenericFileEngine.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Stands in for the resource engine and remembers the path it was made for.
class CResourceStandIn : public CVxAbstractFileEngine {
public:
    explicit CResourceStandIn(const CVxString& path)
        : CVxAbstractFileEngine(std::make_unique<CVxAbstractFileEnginePrivate>())
        , m_path(path)
    {
    }

    // Returns the path exactly as the factory received it, whatever kind of name is asked for, so
    // a test can see the form in which it was passed on.
    CVxString fileName(NameKind) const override { return m_path; }

private:
    CVxString m_path;
};

std::unique_ptr<CVxAbstractFileEngine> makeStandIn(const CVxString& path)
{
    return std::make_unique<CResourceStandIn>(path);
}

class VxCreateFileEngineTest : public testing::Test {
protected:
    // Every program that links sdk_io starts with the resource engine installed; the tests after
    // these need it back.
    void SetUp() override { m_installed = VxSetResourceFileEngineFactory(nullptr); }
    void TearDown() override { VxSetResourceFileEngineFactory(m_installed); }

    VxResourceFileEngineFactory m_installed = nullptr;
};

TEST_F(VxCreateFileEngineTest, ResourcePathsGoToTheInstalledResourceEngine)
{
    VxSetResourceFileEngineFactory(makeStandIn);
    // Only a colon in first place counts. A drive letter, a longer prefix such as qrc: or a colon
    // further on leaves the path an ordinary one.
    struct SCase {
        const char* path;
        bool resource;
    } cases[] = {
        { ":/shaders/Vignette.frag.zvc", true },
        { ":shaders/Vignette.frag.zvc", true },
        { ":", true },
        { ":\\shaders\\a", true }, // seen in its internal form, with '/'
        { "C:/dir/f.txt", false },
        { "c:f.txt", false },
        { "qrc:/a", false },
        { "/abs:/x", false },
        { "dir/a:b", false },
        { "plain", false },
        { "", false },
    };
    for (const SCase& c : cases) {
        const std::unique_ptr<CVxAbstractFileEngine> engine = VxCreateFileEngine(CVxString(c.path));
        ASSERT_NE(engine, nullptr) << c.path;
        const auto* standIn = dynamic_cast<const CResourceStandIn*>(engine.get());
        EXPECT_EQ(standIn != nullptr, c.resource) << c.path;
        EXPECT_EQ(dynamic_cast<const CVxGenericFileEngine*>(engine.get()) != nullptr, !c.resource) << c.path;
        // The expected name is the entry's own form of the path, so the row with backslashes must
        // arrive as :/shaders/a.
        EXPECT_EQ(engine->fileName(CVxAbstractFileEngine::FilePathName), CVxPathEntry(CVxString(c.path)).filePath())
            << c.path;
    }
}

TEST_F(VxCreateFileEngineTest, WithoutAResourceEngineEveryPathIsAnOrdinaryOne)
{
    // SetUp has taken the factory away, so even a path with a leading colon falls to the generic
    // engine.
    const std::unique_ptr<CVxAbstractFileEngine> engine = VxCreateFileEngine(CVxString(":/shaders/a.frag"));
    EXPECT_NE(dynamic_cast<const CVxGenericFileEngine*>(engine.get()), nullptr);
}

TEST_F(VxCreateFileEngineTest, APrefixOfTwoOrMoreCharactersClearsTheMetaData)
{
    // One letter before the colon is a drive and leaves the data alone. In /ab:c the slash comes
    // before the colon, so there is no prefix.
    struct SCase {
        const char* path;
        bool cleared;
    } cases[] = { { "qrc:/a", true }, { "ab:", true }, { "C:/a", false }, { "/ab:c", false }, { "a", false } };
    for (const SCase& c : cases) {
        CVxFileMetaData data;
        // A flag is set beforehand so that clearing can be seen. The result is null in either
        // case; only the flags tell the rows apart.
        data.knownFlags = CVxFileMetaData::Exists;
        EXPECT_EQ(CVxFileSystem::resolveEngine(CVxPathEntry(CVxString(c.path)), data), nullptr) << c.path;
        EXPECT_EQ(data.knownFlags == 0, c.cleared) << c.path;
    }
}

} // namespace
