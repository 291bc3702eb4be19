#pragma once

#include "CVxPointF.h"
#include "CVxString.h"
#include "CVxVector3D.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CVxXmlStreamReader;

// Where the face mesh effect's points stand and how far it moves them, laid out as the effect's
// GPU buffer takes it: for each point its position and offset, then one lock word per point.
struct SVxFaceMeshPointData {
    static constexpr int kPoints = 119;

    std::array<float, 4 * kPoints> values {}; // point i: position x, y, offset x, y at 4i
    std::array<std::uint32_t, kPoints> locks {}; // 0 or 1
};

// The face mesh of the face mesh effect: the detector's 106 face landmarks followed by 13 points
// derived from them, with fixed triangles and a left-right mirror table, one offset and one lock
// flag per point. "faceMesh" descriptions set the offsets of one face-shape adjustment; the effect
// sums them, weighted, into its working model. Point numbers outside the mesh address nothing:
// reads give zero and writes are ignored. One thread at a time.
class CVxFaceMeshModel {
public:
    CVxFaceMeshModel();

    // A model read from the first "faceMesh" element of the file or text; null when the file does
    // not open, there is no such element or the document ends or fails before its end tag.
    static std::unique_ptr<CVxFaceMeshModel> loadFile(const CVxString& path);
    static std::unique_ptr<CVxFaceMeshModel> loadText(const CVxString& text);

    // Back to type 0, symmetric, unlocked, every offset zero; positions and lock flags stay.
    void reset();
    // Adds the other model's offsets times weight to this one's; null changes nothing.
    void addWeighted(const CVxFaceMeshModel* other, float weight);

    std::int32_t type() const { return m_type; }
    bool globalSymmetric() const { return m_globalSymmetric; }
    bool globalLocked() const { return m_globalLocked; }

    int pointCount() const { return int(m_mirror.size()); }
    const std::vector<std::uint16_t>& mirrorTable() const { return m_mirror; }
    // 0 the triangles, 1 their edges (three pairs per triangle), 2 the second copy of the triangles.
    const std::vector<std::uint16_t>& list(int which) const;
    int listSize(int which) const { return int(list(which).size()); }
    const SVxFaceMeshPointData& pointData() const { return m_points; }

    CVxVector3D pointPosition(int point) const;
    void setPointPosition(int point, const CVxVector3D& position);
    CVxPointF pointOffset(int point) const;
    void setPointOffset(int point, const CVxPointF& offset);
    bool pointLocked(int point) const;
    void setPointLocked(int point, bool locked);
    // The mean of every point's position, z 0.
    CVxVector3D centroid() const;
    // Points 106 to 118 as derived from the stored landmarks; any other the stored position.
    CVxVector3D derivedPointPosition(int point) const;

private:
    bool holds(int point) const { return point >= 0 && point < pointCount(); }
    // Reads the "faceMesh" element the reader stands on; false when it does not end.
    bool read(CVxXmlStreamReader& reader);
    static std::unique_ptr<CVxFaceMeshModel> loadFirst(CVxXmlStreamReader& reader);

    std::int32_t m_type = 0;
    bool m_globalSymmetric = true;
    bool m_globalLocked = false;
    std::vector<std::uint16_t> m_mirror;
    std::vector<std::uint16_t> m_triangles;
    std::vector<std::uint16_t> m_edges;
    std::vector<std::uint16_t> m_secondTriangles;
    SVxFaceMeshPointData m_points;
};
