// The bundles that tarnelo_add_resources compiled into this test from data/fixture (as version 2
// with compression and, through a library that links it, as version 1 without) and from an empty folder,
// read through the engine that the path chooses. Nothing in this program registers a bundle or
// installs the resource engine but the start-up objects, so finding them proves those ran.
#include "CTestResourceBundle.h"
#include "CVxResourceFileEngine.h"
#include "CVxResourceInfo.h"
#include "CVxResourceRegistry.h"
#include "VxCreateFileEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>

int VxRegisterResources_fixture();

namespace {

namespace fs = std::filesystem;

const fs::path kFixture = fs::u8path(TARNELO_FIXTURE_FOLDER);

std::string contentsOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

CVxString resourceNameOf(const fs::path& entry)
{
    const std::string relative = entry.lexically_relative(kFixture).generic_u8string();
    return CVxString::fromUtf8(relative.data(), int(relative.size())).prepend(CVxLatin1String(":/"));
}

TEST(BuiltBundlesTest, AreRegisteredBeforeMain)
{
    EXPECT_EQ(registeredBundleCount(), 3u);
    EXPECT_EQ(VxRegisterResources_fixture(), 1);
    EXPECT_EQ(registeredBundleCount(), 3u);
}

TEST(BuiltBundlesTest, EveryFileReadsBackByteForByte)
{
    int files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kFixture)) {
        const CVxString name = resourceNameOf(entry.path());
        SCOPED_TRACE(entry.path().u8string());
        const std::unique_ptr<CVxAbstractFileEngine> engine = VxCreateFileEngine(name);
        ASSERT_NE(dynamic_cast<CVxResourceFileEngine*>(engine.get()), nullptr);
        if (entry.is_directory()) {
            EXPECT_EQ(engine->fileFlags(CVxAbstractFileEngine::TypeMask), CVxAbstractFileEngine::IsDirectory);
            continue;
        }
        ++files;
        const std::string expected = contentsOf(entry.path());
        ASSERT_TRUE(engine->open(CVxIODevice::ReadOnly));
        ASSERT_EQ(engine->size(), std::int64_t(expected.size()));
        std::string read(expected.size(), '\0');
        EXPECT_EQ(engine->read(&read[0], std::int64_t(read.size())), std::int64_t(read.size()));
        EXPECT_EQ(read, expected);
    }
    EXPECT_EQ(files, 8);
}

TEST(BuiltBundlesTest, OnlyFilesThatPackWellAreCompressed)
{
    CVxResourceInfo compressible(CVxString(":/compressible.txt"));
    CVxResourceInfo noise(CVxString(":/noise.bin"));
    CVxResourceInfo tiny(CVxString(":/one.bin"));
    EXPECT_TRUE(compressible.isCompressed());
    EXPECT_LT(compressible.storedSize(), 1000);
    EXPECT_FALSE(noise.isCompressed());
    EXPECT_FALSE(tiny.isCompressed());
}

// Each bundle holds every file, so every root must find it, with the stored bytes of the file itself
// where it is not compressed.
TEST(BuiltBundlesTest, BothFormatVersionsHoldEveryFile)
{
    CVxResourceRegistry& registry = CVxResourceRegistry::instance();
    std::lock_guard<std::recursive_mutex> locker(registry.mutex());
    int holders = 0;
    for (const CVxRefPtr<CVxResourceRoot>& root : registry.roots()) {
        if (root->findNode(CVxString("/same.txt")) < 0)
            continue; // the empty bundle
        ++holders;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kFixture)) {
            const int node = root->findNode(resourceNameOf(entry.path()).mid(1));
            ASSERT_GE(node, 0) << entry.path().u8string();
            EXPECT_EQ(root->isFolder(node), entry.is_directory());
            if (entry.is_directory() || root->isCompressed(node))
                continue;
            const std::string stored(
                reinterpret_cast<const char*>(root->storedData(node)), std::size_t(root->storedSize(node)));
            EXPECT_EQ(stored, contentsOf(entry.path())) << entry.path().u8string();
        }
    }
    EXPECT_EQ(holders, 2);
}

} // namespace
