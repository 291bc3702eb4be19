/*
 * Checks CVxResourceRoot directly on tables built in memory, without the registry. The first tests
 * cover the name hash and the lookup of paths to node indices in both table versions. The others
 * damage, omit or shorten the tables and expect create() to refuse them with a null reference.
 * They start from tables that are accepted, so that a refusal can only come from the change made.
 */
#include "CVxResourceRoot.h"

#include "CTestResourceBundle.h"
#include "VxResourceFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using namespace VxResourceFormat;

namespace {

// Reads the bundle's tables as they are at the call, so calling it again after changing them
// checks the changed bytes. The result is null when create() refuses them.
CVxRefPtr<CVxResourceRoot> rootOf(const CTestResourceBundle& bundle)
{
    return CVxResourceRoot::create(bundle.version(), bundle.tree(), bundle.names(), bundle.payloads());
}

CVxString utf8(const std::string& text)
{
    return CVxString::fromUtf8(text.data(), int(text.size()));
}

std::uint32_t hashOf(const std::string& name)
{
    const CVxString text = utf8(name);
    return nameHash(text.constData(), text.size());
}

TEST(CVxResourceRootTest, NameHashFoldsTheHighBitsBackIn)
{
    // The empty name gives 0 and a single "a" its own code, 0x61. The last name is 13 bytes in
    // UTF-8 but 7 UTF-16 units, so hashing the bytes would give another value.
    struct SCase {
        const char* name;
        std::uint32_t hash;
    } cases[] = {
        { "", 0 }, { "a", 0x61 }, { "Vignette.frag.zvc", 0x815143 }, { "ibl-brdf-lut.png", 0x4ede687 },
        { "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.txt", 0x2618234 }, // UTF-16 units, not bytes
    };
    for (const SCase& c : cases)
        EXPECT_EQ(hashOf(c.name), c.hash) << c.name;
}

// "ab", "bR", "cB" and "`r" share one hash, so lookups must compare names among equal hashes.
const std::initializer_list<CTestResourceBundle::SFile> kFiles = {
    { "a.txt", "A" },
    { "dir/b.txt", "B" },
    { "dir/sub/c.txt", "C" },
    { "dir/empty/", "" },
    { "ab", "first" },
    { "bR", "second" },
    { "cB", "third" },
    { "\xC3\x9C"
      "ber/\xE6\x97\xA5\xE6\x9C\xAC.txt",
        "unicode" },
};

TEST(CVxResourceRootTest, FindsFilesAndFoldersByPathInBothVersions)
{
    // The lookups below test name comparison only while these hashes are equal, so that is settled
    // first. The fourth name is in no bundle: it must be missed although its hash is present.
    ASSERT_EQ(hashOf("ab"), hashOf("bR"));
    ASSERT_EQ(hashOf("ab"), hashOf("cB"));
    ASSERT_EQ(hashOf("ab"), hashOf("`r"));
    struct SCase {
        const char* path;
        const char* contents; // null for a folder
        bool found;
    } cases[] = {
        { "/", nullptr, true },
        { "/a.txt", "A", true },
        { "/dir", nullptr, true },
        { "/dir/", nullptr, true },
        { "/dir//sub///c.txt", "C", true },
        { "/dir/empty", nullptr, true },
        { "/ab", "first", true },
        { "/bR", "second", true },
        { "/cB", "third", true },
        { "/\xC3\x9C"
          "ber/\xE6\x97\xA5\xE6\x9C\xAC.txt",
            "unicode", true },
        { "/`r", nullptr, false }, // the hash of three children, the name of none
        { "/A.txt", nullptr, false },
        { "/dir/sub/c.txt/x", nullptr, false },
        { "/dir/empty/x", nullptr, false },
        { "/dir/missing", nullptr, false },
        { "/a", nullptr, false },
    };
    // The same files and paths must give the same answers in both versions, whose nodes differ in
    // size.
    for (int version : { 1, 2 }) {
        const CTestResourceBundle bundle(kFiles, version, false);
        const CVxRefPtr<CVxResourceRoot> root = rootOf(bundle);
        ASSERT_TRUE(root);
        for (const SCase& c : cases) {
            SCOPED_TRACE(std::string(c.path) + " in version " + std::to_string(version));
            // A negative index means not found; 0 is a valid result, the root itself. Empty parts
            // of a path are skipped, so "/dir//sub///c.txt" finds the same file as with single
            // slashes.
            const int node = root->findNode(utf8(c.path));
            ASSERT_EQ(node >= 0, c.found);
            if (!c.found)
                continue;
            // Reached only with a valid index, as the missing paths have been skipped above. Null
            // contents then stand for a folder.
            ASSERT_EQ(root->isFolder(node), c.contents == nullptr);
            if (c.contents) {
                const std::string stored(
                    reinterpret_cast<const char*>(root->storedData(node)), std::size_t(root->storedSize(node)));
                EXPECT_EQ(stored, c.contents);
            }
        }
    }
}

TEST(CVxResourceRootTest, AnEmptyRootHasNothingButItself)
{
    // Even a bundle without files has a root node, at index 0, so its tree table is not empty.
    const CTestResourceBundle bundle({});
    const CVxRefPtr<CVxResourceRoot> root = rootOf(bundle);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->findNode(utf8("/")), 0);
    EXPECT_EQ(root->findNode(utf8("/a")), -1);
}

TEST(CVxResourceRootTest, RefusesCorruptedTables)
{
    // The folder "dir" needs two children for the case that swaps them, and "other" is there so
    // that two folders can claim the same child.
    const std::initializer_list<CTestResourceBundle::SFile> files = {
        { "a.txt", "alpha" },
        { "dir/b.txt", "beta" },
        { "dir/c.txt", "gamma" },
        { "other/d.txt", "delta" },
    };
    // Each function makes one change to a valid bundle. The fault text names the case when the
    // bundle is accepted after all.
    struct SCase {
        const char* fault;
        std::function<void(CTestResourceBundle&)> corrupt;
    } cases[] = {
        { "a tree that is not whole nodes", [](CTestResourceBundle& b) { b.tables().tree.push_back(0); } },
        { "a root that is a file", [](CTestResourceBundle& b) { store16(b.tables().tree.data() + kFlagsField, 0); } },
        { "children past the tree", [](CTestResourceBundle& b) { store32(b.node("/dir") + kChildCountField, 100); } },
        { "a first child past the tree",
            [](CTestResourceBundle& b) { store32(b.node("/dir") + kFirstChildField, 0xFFFFFFFF); } },
        { "a count that wraps around",
            [](CTestResourceBundle& b) { store32(b.node("/dir") + kChildCountField, 0xFFFFFFFF); } },
        { "a folder that holds the root",
            [](CTestResourceBundle& b) { store32(b.node("/dir") + kFirstChildField, 0); } },
        { "a folder that holds itself",
            [](CTestResourceBundle& b) {
                unsigned char* dir = b.node("/dir");
                // Children are referred to by node index, not by byte offset. The distance from
                // the start of the tree divided by the node size gives it: a node two node sizes
                // in has index 2.
                const int self = int((dir - b.tables().tree.data()) / nodeSize(b.version()));
                store32(dir + kFirstChildField, std::uint32_t(self));
            } },
        { "two folders that hold the same children",
            [](CTestResourceBundle& b) {
                // Both folders now start at the same node, which would give that node two parents.
                const std::uint32_t first = read32(b.node("/dir") + kFirstChildField);
                store32(b.node("/other") + kFirstChildField, first);
            } },
        { "a name past the names table",
            [](CTestResourceBundle& b) { store32(b.node("/dir/b.txt") + kNameOffsetField, 0x7FFFFFFF); } },
        { "a name longer than the names table",
            [](CTestResourceBundle& b) {
                // The name's length is a 16-bit value at its offset. 0xFFFF claims 65535 units,
                // far more than this small table holds.
                const std::uint32_t name = read32(b.node("/dir/b.txt") + kNameOffsetField);
                store16(b.tables().names.data() + name, 0xFFFF);
            } },
        { "a payload past the payloads table",
            [](CTestResourceBundle& b) { store32(b.node("/dir/c.txt") + kPayloadOffsetField, 0xFFFFFFFC); } },
        { "a payload longer than the payloads table",
            [](CTestResourceBundle& b) { store32(b.payload("/dir/c.txt"), 0xFFFFFFFF); } },
        { "children out of hash order",
            [](CTestResourceBundle& b) {
                unsigned char* b1 = b.node("/dir/b.txt");
                unsigned char* c1 = b.node("/dir/c.txt");
                // Siblings are stored by hash and not in the order of the list above, so either
                // file may come first. Sorting the pointers gives the lower node for the swap.
                const std::pair<unsigned char*, unsigned char*> nodes = std::minmax(b1, c1);
                // The swap exchanges the bytes from the first node up to the second with those
                // that follow. It moves exactly one node each way only if the two are neighbours.
                ASSERT_EQ(nodes.second - nodes.first, std::ptrdiff_t(nodeSize(b.version())));
                std::swap_ranges(nodes.first, nodes.second, nodes.second);
            } },
    };
    for (const SCase& c : cases) {
        // A new bundle for each case keeps one corruption from carrying over into the next. It is
        // accepted once before the change, so the refusal afterwards is due to that change.
        CTestResourceBundle bundle(files, 2, false);
        ASSERT_TRUE(rootOf(bundle));
        c.corrupt(bundle);
        EXPECT_FALSE(rootOf(bundle)) << c.fault;
    }
}

TEST(CVxResourceRootTest, RefusesTablesThatAreAbsentOrOfAnotherVersion)
{
    CTestResourceBundle bundle(kFiles);
    // The first has neither data nor size. The second claims 10 bytes at a null pointer, so a
    // check of the size alone would let it through.
    const SVxResourceTable none { nullptr, 0 };
    const SVxResourceTable dangling { nullptr, 10 };
    EXPECT_FALSE(CVxResourceRoot::create(3, bundle.tree(), bundle.names(), bundle.payloads()));
    EXPECT_FALSE(CVxResourceRoot::create(0, bundle.tree(), bundle.names(), bundle.payloads()));
    EXPECT_FALSE(CVxResourceRoot::create(2, none, bundle.names(), bundle.payloads()));
    EXPECT_FALSE(CVxResourceRoot::create(2, bundle.tree(), dangling, bundle.payloads()));
    EXPECT_FALSE(CVxResourceRoot::create(2, bundle.tree(), bundle.names(), none));
    // Version 2 nodes read with the smaller nodes of version 1.
    EXPECT_FALSE(CVxResourceRoot::create(1, bundle.tree(), bundle.names(), bundle.payloads()));
}

TEST(CVxResourceRootTest, RefusesEveryTruncationOfEachTable)
{
    CTestResourceBundle bundle(kFiles);
    ASSERT_TRUE(rootOf(bundle));
    // These are views of an address and a size. Cutting one only lowers the size it claims, while
    // the bytes stay in place.
    const SVxResourceTable tables[] = { bundle.tree(), bundle.names(), bundle.payloads() };
    for (int which = 0; which < 3; ++which) {
        // Runs from 0 to one byte short of the full size, which was accepted above. Even the last
        // byte of each table must therefore be needed by some entry, a condition that changes to
        // kFiles have to keep.
        for (std::size_t size = 0; size < tables[which].size; ++size) {
            SVxResourceTable cut[] = { tables[0], tables[1], tables[2] };
            cut[which].size = size;
            EXPECT_FALSE(CVxResourceRoot::create(bundle.version(), cut[0], cut[1], cut[2]))
                << "table " << which << " cut to " << size;
        }
    }
}

} // namespace
