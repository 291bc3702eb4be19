/*
 * Packs the three tables of a bundle into one byte string and finds them again in such a string
 * without copying. Only the tree and names sizes are written, so the reader takes whatever follows
 * them as payloads.
 */
#include "ResourceBundleFile.h"

namespace {

constexpr std::size_t kHeaderSize = 9;

// Highest byte first: 258 becomes 0, 0, 1, 2.
void append32(std::string& out, std::size_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

void append(std::string& out, const std::vector<unsigned char>& table)
{
    out.append(reinterpret_cast<const char*>(table.data()), table.size());
}

} // namespace

std::string resourceBundleFile(const SResourceBundle& bundle)
{
    std::string out(1, static_cast<char>(bundle.version));
    append32(out, bundle.tree.size());
    append32(out, bundle.names.size());
    append(out, bundle.tree);
    append(out, bundle.names);
    append(out, bundle.payloads);
    return out;
}

bool readResourceBundleFile(const unsigned char* data, std::size_t size, SResourceBundleView* view)
{
    if (size < kHeaderSize)
        return false;
    const std::size_t treeSize = VxResourceFormat::read32(data + 1);
    const std::size_t namesSize = VxResourceFormat::read32(data + 5);
    const std::size_t rest = size - kHeaderSize;
    // Subtracting from rest, rather than adding the two sizes, keeps large values from wrapping
    // around. The view is untouched on failure.
    if (treeSize > rest || namesSize > rest - treeSize)
        return false;
    const unsigned char* tables = data + kHeaderSize;
    view->version = data[0];
    view->tree = { tables, treeSize };
    view->names = { tables + treeSize, namesSize };
    view->payloads = { tables + treeSize + namesSize, rest - treeSize - namesSize };
    return true;
}
