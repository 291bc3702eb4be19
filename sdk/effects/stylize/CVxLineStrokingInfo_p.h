#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CVxJsonDocument;

// One point of a stroke: position and half width in scene units (y downwards), straight RGBA in 0..1.
struct SVxLineStrokingPoint {
    float x = 0;
    float y = 0;
    float width = 5;
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;
};

struct SVxLineStrokingLine {
    std::int32_t id = -1;
    std::vector<SVxLineStrokingPoint> points;
};

// A parsed line stroking info: the strokes in document order over a scene of the given size. Each
// info has a serial number of its own that no later info reuses, by which its meshes are cached.
class CVxLineStrokingInfo {
public:
    CVxLineStrokingInfo();

    std::uint64_t serial() const { return m_serial; }

    float sceneWidth = 0;
    float sceneHeight = 0;
    std::vector<SVxLineStrokingLine> lines;

private:
    std::uint64_t m_serial;
};

// The info of a UTF-8 JSON document {"sceneWidth", "sceneHeight", "lines": [{"id", "points":
// [{"position": {"x", "y"}, "color": {"r", "g", "b", "a"}, "width"}]}]}. Lines whose id is not a
// whole number of at least 0 are skipped (warned). Null (logged as invalid by the caller) without a
// positive scene size, by which every position is divided.
std::unique_ptr<CVxLineStrokingInfo> ParseLineStrokingInfo(const CVxJsonDocument& document);
