#include "VxSpeedCurveSegments_p.h"

std::vector<SVxCurveKeyData> VxSpeedCurveKeys(CVxCubicBezierCurve* curve)
{
    std::vector<SVxCurveKeyData> keys;
    for (SVxCurveKey* key = VxBezierCurveFirstKey(curve); key; key = VxBezierCurveNextKey(curve, key)) {
        SVxCurveKeyData data;
        VxBezierCurveKeyData(curve, key, &data);
        keys.push_back(data);
    }
    return keys;
}

std::vector<SVxSpeedSegment> VxSpeedCurveSegments(CVxCubicBezierCurve* curve)
{
    const std::vector<SVxCurveKeyData> keys = VxSpeedCurveKeys(curve);
    std::vector<SVxSpeedSegment> segments;
    for (std::size_t i = 1; i < keys.size(); ++i)
        segments.push_back({ keys[i - 1], keys[i] });
    return segments;
}
