#pragma once

#include "CVxFxArbitraryData.h"

#include <cstdint>
#include <mutex>
#include <vector>

// One face of a 2D face set: its tracking id, its landmarks as (x, y) pairs, and a second array that
// the face-model fit takes unchanged.
struct SVxFaceModel2D {
    std::int32_t id = 0;
    std::vector<float> landmarks;
    std::vector<float> extra;
};

// A plain copy of a set, which the face warps hand to the fit without holding the set's lock.
struct SVxFaceModel2DSetRecord {
    // The number of faces the fit uses.
    std::int32_t faceCount = 0;
    std::vector<SVxFaceModel2D> faces;
};

// The 2D landmarks of the faces in a frame, handed to the face warps as an object parameter, which
// fit 3D faces to them. Whoever sets the parameter fills the set, possibly from another thread than
// the renderer's: both sides take its lock. Steps between keyframes; cannot be copied as a value.
class CVxFxArbitraryDataFaceModel2DSet final : public CVxFxArbitraryData {
public:
    std::mutex& Lock() { return m_mutex; }
    // The caller holds the lock.
    SVxFaceModel2DSetRecord& Faces() { return m_faces; }

private:
    ~CVxFxArbitraryDataFaceModel2DSet() override = default;

    std::mutex m_mutex;
    SVxFaceModel2DSetRecord m_faces;
};

// Copies the set's face count and faces under its lock.
void copyFaceModelSet(CVxFxArbitraryDataFaceModel2DSet& set, SVxFaceModel2DSetRecord* out);
