/*
 * Filters a mask by component size in two passes, with the target doubling as the label map. The
 * first pass writes a 32-bit label over the four target bytes of each bright pixel and notes in a
 * union-find table which labels touch. Flattening then settles the table, and the second pass
 * turns each label into all ones or zeros by the size of its root. Sizes are complete only after
 * flattening.
 */
#include "VxFilterMaskComponents.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

constexpr int kRgbaFormat = 11;
constexpr int kBytesPerPixel = 4;
// Labels 0 (not bright) and 1 are reserved; components are numbered from 2.
constexpr std::uint32_t kFirstLabel = 2;

// Union-find over component labels. A label's parent is never larger than the label, so after
// flatten() every parent is a root.
class CComponentLabels {
public:
    CComponentLabels()
        : m_entries { { 0, 0 }, { 1, 0 } }
    {
    }

    std::uint32_t create()
    {
        const auto label = std::uint32_t(m_entries.size());
        m_entries.push_back({ label, 1 });
        return label;
    }

    // The pixel joins the smallest candidate, which absorbs the components of the others.
    std::uint32_t join(const std::uint32_t* candidates, int count)
    {
        const std::uint32_t smallest = *std::min_element(candidates, candidates + count);
        // The count may go to a label that is no longer a root; flatten() later carries it to the
        // root.
        ++m_entries[smallest].size;
        for (int i = 0; i < count; ++i)
            unite(candidates[i], smallest);
        return smallest;
    }

    // Points every label at its root and moves the pixel counts there.
    void flatten()
    {
        // Ascending order makes one lookup enough: a parent is smaller than its label, so it
        // already points at its root. If label 2 counts 2 pixels and label 3, linked to 2, counts
        // 2 more, root 2 ends with 4.
        for (std::size_t label = kFirstLabel; label < m_entries.size(); ++label) {
            SEntry& entry = m_entries[label];
            if (entry.parent == label)
                continue;
            entry.parent = m_entries[entry.parent].parent;
            m_entries[entry.parent].size += entry.size;
        }
    }

    // After flatten().
    bool keeps(std::uint32_t label, std::uint32_t minSize, std::uint32_t maxSize) const
    {
        const std::uint32_t root = m_entries[label].parent;
        const std::uint32_t size = m_entries[root].size;
        // The root test rejects unlabelled pixels, whose entry 0 has size 0 and would otherwise
        // pass a minSize of 0.
        return root >= kFirstLabel && size >= minSize && size <= maxSize;
    }

private:
    struct SEntry {
        std::uint32_t parent;
        std::uint32_t size;
    };

    std::uint32_t root(std::uint32_t label)
    {
        while (m_entries[label].parent != label) {
            // Shortens the path while walking it: with 5 under 4, 4 under 3 and 3 under 2, a
            // search from 5 relinks 5 to 3 and ends at 2.
            m_entries[label].parent = m_entries[m_entries[label].parent].parent;
            label = m_entries[label].parent;
        }
        return label;
    }

    // Links the roots, never a label that has a parent of its own, so no earlier union is lost.
    void unite(std::uint32_t a, std::uint32_t b)
    {
        const std::uint32_t rootA = root(a);
        const std::uint32_t rootB = root(b);
        if (rootA == rootB)
            return;
        m_entries[std::max(rootA, rootB)].parent = std::min(rootA, rootB);
    }

    std::vector<SEntry> m_entries;
};

std::uint32_t labelAt(const std::uint8_t* row, int x)
{
    std::uint32_t label;
    std::memcpy(&label, row + std::ptrdiff_t(x) * kBytesPerPixel, sizeof label);
    return label;
}

void setLabel(std::uint8_t* row, int x, std::uint32_t label)
{
    std::memcpy(row + std::ptrdiff_t(x) * kBytesPerPixel, &label, sizeof label);
}

struct SMaskImage {
    const std::uint8_t* source;
    std::uint8_t* target;
    std::ptrdiff_t stride;
    int width;
    int height;
};

void labelBrightPixels(const SMaskImage& image, int low, int high, CComponentLabels& labels)
{
    // Leaving out the outermost rows and columns keeps the neighbour reads inside the image; one
    // under 3 pixels wide or high gets no labels.
    for (int y = 1; y < image.height - 1; ++y) {
        const std::uint8_t* in = image.source + y * image.stride;
        std::uint8_t* out = image.target + y * image.stride;
        const std::uint8_t* above = out - image.stride;
        for (int x = 1; x < image.width - 1; ++x) {
            const int red = in[std::ptrdiff_t(x) * kBytesPerPixel];
            if (red < low || red > high)
                continue;
            std::uint32_t candidates[3];
            int count = 0;
            for (std::uint32_t neighbour : { labelAt(out, x - 1), labelAt(above, x), labelAt(above, x - 1) }) {
                if (neighbour >= kFirstLabel)
                    candidates[count++] = neighbour;
            }
            setLabel(out, x, count == 0 ? labels.create() : labels.join(candidates, count));
        }
    }
}

void markKeptComponents(const SMaskImage& image, const CComponentLabels& labels, int minSize, int maxSize)
{
    // A negative limit would turn into a huge unsigned number. A maxSize of 0 or less keeps
    // nothing, since a component has at least one pixel.
    const auto min = std::uint32_t(std::max(minSize, 0));
    const auto max = std::uint32_t(std::max(maxSize, 0));
    for (int y = 0; y < image.height - 1; ++y) {
        std::uint8_t* out = image.target + y * image.stride;
        for (int x = 0; x < image.width - 1; ++x)
            setLabel(out, x, labels.keeps(labelAt(out, x), min, max) ? 0xFFFFFFFFu : 0u);
    }
}

} // namespace

void VxFilterMaskComponents(const SVxImagePlanes* source, SVxImagePlanes* target, int format, int width, int height,
    int low, int high, int minSize, int maxSize)
{
    if (format != kRgbaFormat || !source || !target || !source->data[0] || !target->data[0])
        return;
    const std::ptrdiff_t stride = source->lineSize[0];
    if (width <= 0 || height <= 0 || stride < std::ptrdiff_t(width) * kBytesPerPixel)
        return;
    const SMaskImage image { source->data[0], target->data[0], stride, width, height };
    // Labelling skips dark pixels without writing them, so bytes left in the target would be read
    // as labels. The padding of each line is cleared too.
    std::memset(image.target, 0, std::size_t(height) * std::size_t(stride));
    CComponentLabels labels;
    labelBrightPixels(image, low, high, labels);
    labels.flatten();
    markKeptComponents(image, labels, minSize, maxSize);
}
