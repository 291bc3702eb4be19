#include "ResourceBundleFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::vector<unsigned char> bytesOf(const SVxResourceTable& table)
{
    return std::vector<unsigned char>(table.data, table.data + table.size);
}

TEST(ResourceBundleFileTest, HoldsTheThreeTablesAndTheVersion)
{
    SResourceBundle bundle;
    bundle.version = 1;
    bundle.tree = { 1, 2, 3 };
    bundle.names = { 4, 5 };
    bundle.payloads = { 6 };
    const std::string file = resourceBundleFile(bundle);
    const auto* data = reinterpret_cast<const unsigned char*>(file.data());
    SResourceBundleView view;
    ASSERT_TRUE(readResourceBundleFile(data, file.size(), &view));
    EXPECT_EQ(view.version, 1);
    EXPECT_EQ(bytesOf(view.tree), bundle.tree);
    EXPECT_EQ(bytesOf(view.names), bundle.names);
    EXPECT_EQ(bytesOf(view.payloads), bundle.payloads);

    // The sizes must fit in what follows; the payloads may be empty.
    for (std::size_t size = 0; size < 9 + 5; ++size)
        EXPECT_FALSE(readResourceBundleFile(data, size, &view)) << size;
    EXPECT_TRUE(readResourceBundleFile(data, file.size() - 1, &view));
    EXPECT_EQ(view.payloads.size, 0u);
}

} // namespace
