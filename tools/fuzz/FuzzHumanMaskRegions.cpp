// The human mask's region builder on arbitrary landmarks objects: the input's first bytes give the
// image size, the face counts of both sets and each face's landmark and vertex counts; the rest are
// the float values (NaN and huge ones included) of the landmarks, vertices and model matrices, and
// of the view-projection. Every region of every entry must be finite, with a bounded point count.
#include "VxHumanMaskRegions.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

class FuzzRegionReader {
public:
    FuzzRegionReader(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    std::uint8_t byte() { return m_offset < m_size ? m_data[m_offset++] : 0; }

    float value()
    {
        float v = 0;
        if (m_offset + sizeof(float) <= m_size) {
            std::memcpy(&v, m_data + m_offset, sizeof(float));
            m_offset += sizeof(float);
        }
        return v;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_offset = 0;
};

void fuzzRegionCheck(const CVxMaskGeneratorRegionInfo& info, std::size_t faces)
{
    // Region 8's 58 points are the longest polygon; one entry per face at most.
    if (info.regions().size() > faces)
        std::abort();
    for (const SVxMaskRegion& entry : info.regions()) {
        if (entry.points.size() > 58 * 2)
            std::abort();
        for (float v : entry.points)
            if (!std::isfinite(v))
                std::abort();
        const float values[] = { entry.ellipse.centerX, entry.ellipse.centerY, entry.ellipse.a, entry.ellipse.b,
            entry.ellipse.theta, entry.anchorX, entry.anchorY, entry.scaleX, entry.scaleY };
        for (float v : values)
            if (!std::isfinite(v))
                std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzRegionReader reader(data, size);
    CVxRefPtr<CVxHumanMaskLandmarks> landmarks(new CVxHumanMaskLandmarks);
    landmarks->detection() = { std::int32_t(reader.byte()) * 16 - 64, std::int32_t(reader.byte()) * 16, 0, 0 };
    std::size_t faces = 0;
    for (SVxHumanMaskGroup& group : landmarks->groups()) {
        const int count = reader.byte() % 4;
        for (int i = 0; i < count; ++i) {
            SVxHumanMaskPerson person;
            person.landmarks2D.resize(std::size_t(reader.byte()) * 2);
            person.landmarks3D.resize(std::size_t(reader.byte()) * 3);
            for (float& v : person.landmarks2D)
                v = reader.value();
            for (float& v : person.landmarks3D)
                v = reader.value();
            for (CVxVector4D& row : person.groups)
                row = { reader.value(), reader.value(), reader.value(), reader.value() };
            group.people.push_back(person);
        }
        faces = std::max(faces, group.people.size());
    }
    float vp[16];
    for (float& v : vp)
        v = reader.value();
    const CVxMatrix4x4 viewProjection(vp);
    for (std::int32_t id = 0; id < 16; ++id) {
        CVxMaskGeneratorRegionInfo info;
        const SVxHumanMaskRegion* region = VxFindHumanMaskRegion(id);
        if (id == 8)
            VxAddFaceOutlineRegion(info, landmarks.get(), *region);
        else
            VxAddHumanMaskRegion(info, landmarks.get(), viewProjection, *region);
        fuzzRegionCheck(info, faces);
    }
    return 0;
}
