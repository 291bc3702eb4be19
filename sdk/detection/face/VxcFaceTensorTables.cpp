#include "VxcFaceTensorTables.h"

#include <algorithm>
#include <initializer_list>

namespace {

using FaceTableNames = std::vector<std::string>;

// One row for each of the versions.
template <typename Value>
std::map<SVxcModelVersion, Value> faceTableRows(
    std::initializer_list<std::pair<std::initializer_list<SVxcModelVersion>, Value>> groups)
{
    std::map<SVxcModelVersion, Value> table;
    for (const auto& group : groups)
        for (const SVxcModelVersion& version : group.first)
            table.emplace(version, group.second);
    return table;
}

constexpr float kFaceTableUnitScale = 0.0039215689f;
constexpr float kFaceTableHalfScale = 0.0078431377f;
const std::array<float, 6> kFaceTableUnitNorm { 0.0f, 0.0f, 0.0f, kFaceTableUnitScale, kFaceTableUnitScale,
    kFaceTableUnitScale };
const std::array<float, 6> kFaceTableCentredNorm { 127.5f, 127.5f, 127.5f, kFaceTableHalfScale, kFaceTableHalfScale,
    kFaceTableHalfScale };

const VxcFaceNameTable kDetectorNames106 = faceTableRows<FaceTableNames>({
    { { { 1, 0, 0 }, { 1, 0, 1 }, { 1, 0, 2 }, { 1, 0, 3 } },
        { "face/Placeholder", "face/multibox_head/bbox_pred", "face/multibox_head/cls_pred" } },
    { { { 1, 1, 0 }, { 1, 1, 1 }, { 1, 1, 2 }, { 1, 1, 3 }, { 1, 2, 0 }, { 1, 2, 1 }, { 1, 2, 2 } },
        { "input_image", "boxes", "scores" } },
});
const VxcFaceNameTable kDetectorNames240 = faceTableRows<FaceTableNames>({
    { { { 1, 0, 0 }, { 1, 0, 1 }, { 1, 0, 2 }, { 1, 0, 3 } }, { "input_image", "boxes", "scores" } },
});

const VxcFaceSizeTable kDetectorSizes106 = faceTableRows<std::array<int, 2>>({
    { { { 1, 1, 0 }, { 1, 1, 1 }, { 1, 1, 2 }, { 1, 1, 3 }, { 1, 2, 0 }, { 1, 2, 1 }, { 1, 2, 2 } }, { 256, 256 } },
});
const VxcFaceSizeTable kDetectorSizes240 = faceTableRows<std::array<int, 2>>({
    { { { 1, 0, 0 }, { 1, 0, 1 }, { 1, 0, 2 }, { 1, 0, 3 } }, { 256, 256 } },
});

const VxcFaceNameTable kLandmarkNames106 = faceTableRows<FaceTableNames>({
    { { { 1, 0, 0 }, { 1, 0, 1 }, { 1, 0, 2 } }, { "input_image", "SpatialSqueeze" } },
    { { { 1, 0, 3 }, { 1, 1, 0 }, { 1, 1, 1 }, { 1, 1, 2 }, { 1, 1, 3 } }, { "input_image", "landmark_1/output" } },
    { { { 1, 2, 0 }, { 1, 2, 1 } }, { "input_image", "landmarks", "angles" } },
    { { { 1, 2, 2 } }, { "input_image", "landmarks", "angles", "scores" } },
});
const VxcFaceNameTable kLandmarkNames240 = faceTableRows<FaceTableNames>({
    { { { 1, 0, 0 } }, { "input_image", "landmarks", "extra_landmarks" } },
    { { { 1, 0, 1 }, { 1, 0, 2 } }, { "input_image", "landmarks", "extra_landmarks", "angles" } },
});
const VxcFaceNameTable kMainLandmarkNames240
    = faceTableRows<FaceTableNames>({ { { { 1, 0, 3 } }, { "input_image", "landmarks", "scores", "angles" } } });
const VxcFaceNameTable kExtraLandmarkNames240
    = faceTableRows<FaceTableNames>({ { { { 1, 0, 3 } }, { "input_image", "extra_landmarks" } } });

const VxcFaceNormTable kLandmarkNorm106 = faceTableRows<std::array<float, 6>>({
    { { { 1, 2, 0 }, { 1, 2, 1 } }, kFaceTableUnitNorm },
    { { { 1, 2, 2 } }, kFaceTableCentredNorm },
});
const VxcFaceNormTable kLandmarkNorm240
    = faceTableRows<std::array<float, 6>>({ { { { 1, 0, 0 }, { 1, 0, 1 }, { 1, 0, 2 } }, kFaceTableUnitNorm } });
const VxcFaceNormTable kMainLandmarkNorm240
    = faceTableRows<std::array<float, 6>>({ { { { 1, 0, 3 } }, kFaceTableCentredNorm } });
const VxcFaceNormTable kExtraLandmarkNorm240
    = faceTableRows<std::array<float, 6>>({ { { { 1, 0, 3 } }, kFaceTableCentredNorm } });

const VxcFaceNameTable kTrackerNames106 = faceTableRows<FaceTableNames>({
    { { { 1, 1, 1 }, { 1, 1, 2 }, { 1, 2, 1 } }, { "input_data", "y_bbox_pred", "y_cls_prob" } },
});
const VxcFaceNameTable kTrackerNames240 = faceTableRows<FaceTableNames>({
    { { { 1, 0, 0 }, { 1, 0, 1 }, { 1, 0, 2 } }, { "input_data", "y_bbox_pred", "y_cls_prob" } },
    { { { 1, 0, 3 } }, { "input_data", "y_bbox_pred", "y_cls_prob", "y_landmark_pred" } },
});

} // namespace

const VxcFaceNameTable& VxcFaceDetectorNameTable(int landmarkType)
{
    return landmarkType == 1 ? kDetectorNames240 : kDetectorNames106;
}

const VxcFaceSizeTable& VxcFaceDetectorSizeTable(int landmarkType)
{
    return landmarkType == 1 ? kDetectorSizes240 : kDetectorSizes106;
}

const VxcFaceNameTable& VxcFaceLandmarkNameTable(int landmarkType)
{
    return landmarkType == 1 ? kLandmarkNames240 : kLandmarkNames106;
}

const VxcFaceNormTable& VxcFaceLandmarkNormTable(int landmarkType)
{
    return landmarkType == 1 ? kLandmarkNorm240 : kLandmarkNorm106;
}

const VxcFaceNameTable& VxcFaceMainLandmarkNameTable()
{
    return kMainLandmarkNames240;
}
const VxcFaceNormTable& VxcFaceMainLandmarkNormTable()
{
    return kMainLandmarkNorm240;
}
const VxcFaceNameTable& VxcFaceExtraLandmarkNameTable()
{
    return kExtraLandmarkNames240;
}
const VxcFaceNormTable& VxcFaceExtraLandmarkNormTable()
{
    return kExtraLandmarkNorm240;
}

const VxcFaceNameTable& VxcFaceTrackerNameTable(int landmarkType)
{
    return landmarkType == 1 ? kTrackerNames240 : kTrackerNames106;
}

std::vector<std::string> VxcFaceTrackerNames(int landmarkType, const SVxcModelVersion& version)
{
    const VxcFaceNameTable& table = VxcFaceTrackerNameTable(landmarkType);
    if (const FaceTableNames* exact = lookupExact(table, version))
        return *exact;
    const FaceTableNames* latest = lookupOrLatest(table, version);
    if (!latest)
        return {};
    // A fallback row's landmark output belongs to a network of another version.
    return FaceTableNames(latest->begin(), latest->begin() + std::min<std::size_t>(latest->size(), 3));
}
