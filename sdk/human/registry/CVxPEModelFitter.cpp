/*
 * Fits the shape model to a set of 2D faces in one parallel batch and returns the fits in the
 * order of the set. Load must have prepared m_model, which Fit shares from call to call.
 */
#include "CVxPEModelFitter.h"

#include "VxShapeFitting.h"

#include <algorithm>

bool CVxPEModelFitter::Load(std::int32_t modelType)
{
    return m_model.loadModel(modelType);
}

std::vector<SVxFittedFace> CVxPEModelFitter::Fit(
    const SVxFaceModel2DSetRecord& faces, const SVxImagePosition& input, float fieldOfViewDegrees, bool flag)
{
    // A count of 5 over 3 stored faces gives 3, and a negative count gives 0.
    const int count = std::clamp(faces.faceCount, 0, int(faces.faces.size()));
    std::vector<SVxShapeBatchItem> inputs;
    for (int i = 0; i < count; ++i) {
        const SVxFaceModel2D& face = faces.faces[std::size_t(i)];
        // One weight of 1.0 per x, y pair: 212 floats get 106 weights.
        inputs.push_back({ face.id, face.landmarks, std::vector<float>(face.landmarks.size() / 2, 1.0f) });
    }
    std::vector<SVxShapeBatchResult> results;
    fitShapeBatchParallel(m_model, results, inputs, count, { input.width, input.height }, fieldOfViewDegrees, flag);
    // The fits finish in any order; the warps take the faces in the set's.
    std::vector<SVxFittedFace> fitted;
    for (const SVxShapeBatchItem& item : inputs) {
        const auto result = std::find_if(
            results.begin(), results.end(), [&](const SVxShapeBatchResult& r) { return r.id == item.id; });
        // A face without a fit is left out, so callers must match by id, not by index.
        if (result == results.end())
            continue;
        SVxFittedFace face;
        face.id = result->id;
        face.landmarks = result->vertices;
        std::copy(result->translation.begin(), result->translation.end(), face.translation);
        std::copy(result->rotation.begin(), result->rotation.end(), face.rotation);
        fitted.push_back(std::move(face));
    }
    return fitted;
}
