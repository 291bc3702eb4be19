/*
 * Loads either a single network or a bundle of three into m_models, then sends each frame to the
 * one that suits its shape. A sub-model's position in that vector is its role, so the append order
 * in load and the indices from chooseModel must agree. Running needs a successful load first.
 */
#include "SegmentContext.h"

#include "SegmentBundle_generated.h"
#include "SegmentContainers_p.h"

#include <cstring>

namespace {

constexpr char kSegmentBundleKind[] = "multi_seg";

bool isBundleKind(const flatbuffers::String* kind)
{
    // sizeof counts the terminating zero, hence the minus 1; the lengths must match before the
    // bytes are compared.
    return kind && kind->size() == sizeof kSegmentBundleKind - 1
        && std::memcmp(kind->data(), kSegmentBundleKind, kind->size()) == 0;
}

} // namespace

int SegmentContext::appendModel(const std::uint8_t* data, std::size_t size, int threadCount)
{
    // Pushed before loading, so a sub-model that fails stays at the back of the vector.
    m_models.push_back(std::make_unique<SegmentModel>());
    return m_models.back()->load(data, size, threadCount);
}

int SegmentContext::load(const std::uint8_t* data, std::size_t size, int threadCount)
{
    if (!data || size == 0 || size > kSegmentMaxModelSize)
        return 10;
    // The bundle table and its network vectors point into this copy, so it must not change while
    // they are read.
    m_modelBytes.assign(data, data + size);
    // A single network's container may verify as a bundle too; only the kind decides.
    const VxcSegment::SegmentBundle* bundle = VxcAcceptSegmentBundle(m_modelBytes.data(), m_modelBytes.size());
    if (bundle && isBundleKind(bundle->kind())) {
        if (!bundle->portrait())
            return 10;
        // This order fixes the indices: 0 upright, 1 alternative, 2 wide.
        for (const flatbuffers::Vector<std::uint8_t>* network :
            { bundle->portrait(), bundle->portraitAlternative(), bundle->landscape() }) {
            // An absent network is loaded as null, which returns 10, so a bundle loads only with
            // all three present.
            const int code = network ? appendModel(network->data(), network->size(), threadCount)
                                     : appendModel(nullptr, 0, threadCount);
            if (code != 0)
                return code;
        }
        m_bundle = true;
    } else {
        const int code = appendModel(m_modelBytes.data(), m_modelBytes.size(), threadCount);
        if (code != 0)
            return code;
    }
    m_ready = true;
    return 0;
}

std::size_t SegmentContext::chooseModel(int width, int height, int rotationCode, bool altPortrait) const
{
    if (!m_bundle)
        return 0;
    // A quarter turn swaps the sides: 640 x 480 with code 1 becomes 480 x 640 and counts as
    // upright. A square frame is never wide.
    const bool turned = rotationCode == 1 || rotationCode == 3;
    const bool wide = turned ? height > width : width > height;
    if (wide)
        return 2;
    return altPortrait ? 1 : 0;
}

int SegmentContext::run(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotationCode,
    SVxcSegmentResult* result, bool maskAtFrameSize, bool complement, bool frameOrientation, bool altPortrait)
{
    SegmentModel& model = *m_models[chooseModel(width, height, rotationCode, altPortrait)];
    return model.run(
        image, width, height, pixelFormat, rotationCode, result, maskAtFrameSize, complement, frameOrientation);
}

int SegmentContext::rotate(const SVxcSegmentResult& source, SVxcSegmentResult* destination, int rotationCode,
    bool mirrorHorizontal, bool flipVertical)
{
    // The workspace is made last in a model's load, so a model that failed earlier has none.
    SegmentWorkspace* workspace = m_models.empty() ? nullptr : m_models.front()->workspace();
    if (!workspace)
        return 13;
    return workspace->rotateResult(source, destination, rotationCode, mirrorHorizontal, flipVertical);
}

void SegmentContext::setReuseInterval(int interval)
{
    for (const std::unique_ptr<SegmentModel>& model : m_models)
        model->setReuseInterval(interval);
}
