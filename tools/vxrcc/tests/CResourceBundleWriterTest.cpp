#include "CResourceBundleWriter.h"

#include "CVxResourceRoot.h"
#include "VxResourceFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VxResourceFormat;

namespace {

CVxRefPtr<CVxResourceRoot> rootOf(const SResourceBundle& bundle)
{
    return CVxResourceRoot::create(bundle.version, { bundle.tree.data(), bundle.tree.size() },
        { bundle.names.data(), bundle.names.size() }, { bundle.payloads.data(), bundle.payloads.size() });
}

SResourceBundle written(const CResourceBundleWriter& writer)
{
    SResourceBundle bundle;
    std::string error;
    EXPECT_TRUE(writer.write(&bundle, &error)) << error;
    return bundle;
}

TEST(CResourceBundleWriterTest, RefusesPathsThatNameNothingOrClash)
{
    struct SCase {
        const char* path;
        bool folder;
        bool added;
    } cases[] = {
        { "", false, false }, { "a//b", false, false }, { "trailing/", false, false },
        { "file.txt/inside", false, false }, // through a file
        { "file.txt", false, false }, // taken by a file
        { "file.txt", true, false }, { "dir", false, false }, // taken by a folder
        { "dir", true, true }, // a folder again changes nothing
        { "dir/new.txt", false, true }, { "DIR/new.txt", false, true }, // letter case makes another name
    };
    for (const SCase& c : cases) {
        CResourceBundleWriter writer;
        std::string error;
        ASSERT_TRUE(writer.addFile(CVxString("file.txt"), "f", &error)) << error;
        ASSERT_TRUE(writer.addFile(CVxString("dir/old.txt"), "o", &error)) << error;
        const CVxString path(c.path);
        const bool added = c.folder ? writer.addFolder(path, &error) : writer.addFile(path, "x", &error);
        EXPECT_EQ(added, c.added) << c.path;
        EXPECT_EQ(error.empty(), c.added) << c.path;
    }
    CResourceBundleWriter writer;
    std::string error;
    EXPECT_FALSE(writer.addFile(CVxString(70000, CVxChar('n')), "x", &error));
}

TEST(CResourceBundleWriterTest, LaysNodesOutWithTheFieldsReadersExpect)
{
    for (int version : { 1, 2 }) {
        CResourceBundleWriter writer(version);
        writer.setCompression(false);
        std::string error;
        ASSERT_TRUE(writer.addFile(CVxString("a/x.txt"), "xx", &error));
        ASSERT_TRUE(writer.addFile(CVxString("b/x.txt"), "yyy", &error));
        ASSERT_TRUE(writer.addFolder(CVxString("c"), &error));
        const SResourceBundle bundle = written(writer);
        ASSERT_EQ(bundle.version, version);
        // root, a, b, c and two x.txt; the name "x.txt" is kept once.
        ASSERT_EQ(bundle.tree.size(), 6 * nodeSize(version));
        EXPECT_EQ(bundle.names.size(), 3 * (kNameHeaderSize + 2) + kNameHeaderSize + 10);
        EXPECT_EQ(bundle.payloads.size(), 2 * kPayloadHeaderSize + 5);

        const CVxRefPtr<CVxResourceRoot> root = rootOf(bundle);
        ASSERT_TRUE(root);
        const unsigned char* file = bundle.tree.data() + root->findNode(CVxString("/b/x.txt")) * nodeSize(version);
        EXPECT_EQ(read16(file + kFlagsField), 0);
        EXPECT_EQ(read16(file + kCountryField), 0);
        EXPECT_EQ(read16(file + kLanguageField), 1);
        if (version == 2) {
            EXPECT_EQ(read32(file + kModifiedField) | read32(file + kModifiedField + 4), 0u);
        }
        EXPECT_EQ(read32(bundle.tree.data() + kChildCountField), 3u);
        EXPECT_EQ(read32(bundle.tree.data() + kFirstChildField), 1u);
        EXPECT_TRUE(root->isFolder(root->findNode(CVxString("/c"))));
    }
}

TEST(CResourceBundleWriterTest, GivesTheSameBundleWhateverTheOrderFilesCameIn)
{
    const char* paths[] = { "ab", "bR", "cB", "z/1", "z/2", "y" }; // the first three share a hash
    CResourceBundleWriter forward;
    CResourceBundleWriter backward;
    std::string error;
    for (const char* path : paths)
        ASSERT_TRUE(forward.addFile(CVxString(path), path, &error));
    for (auto it = std::rbegin(paths); it != std::rend(paths); ++it)
        ASSERT_TRUE(backward.addFile(CVxString(*it), *it, &error));
    const SResourceBundle a = written(forward);
    const SResourceBundle b = written(backward);
    EXPECT_EQ(a.tree, b.tree);
    EXPECT_EQ(a.names, b.names);
    EXPECT_EQ(a.payloads, b.payloads);
}

TEST(CResourceBundleWriterTest, CompressesOnlyWhereThatSavesAQuarter)
{
    struct SCase {
        const char* name;
        std::string contents;
        bool compression;
        bool compressed;
    } cases[] = {
        { "text", std::string(4000, 'a'), true, true }, { "off", std::string(4000, 'a'), false, false },
        { "empty", std::string(), true, false },
        { "short", "abcabc", true, false }, // the stream costs more than it saves
    };
    for (const SCase& c : cases) {
        CResourceBundleWriter writer;
        writer.setCompression(c.compression);
        std::string error;
        ASSERT_TRUE(writer.addFile(CVxString(c.name), c.contents, &error));
        const SResourceBundle bundle = written(writer);
        const CVxRefPtr<CVxResourceRoot> root = rootOf(bundle);
        ASSERT_TRUE(root);
        const int node = root->findNode(CVxString("/") + CVxString(c.name));
        ASSERT_EQ(root->isCompressed(node), c.compressed) << c.name;
        const std::string stored(
            reinterpret_cast<const char*>(root->storedData(node)), std::size_t(root->storedSize(node)));
        if (!c.compressed) {
            EXPECT_EQ(stored, c.contents) << c.name;
            continue;
        }
        EXPECT_LE(stored.size(), c.contents.size() / 4 * 3);
        const CVxByteArray inflated
            = VxUncompress(reinterpret_cast<const unsigned char*>(stored.data()), int(stored.size()));
        EXPECT_EQ(std::string(inflated.constData(), std::size_t(inflated.size())), c.contents);
    }
}

} // namespace
