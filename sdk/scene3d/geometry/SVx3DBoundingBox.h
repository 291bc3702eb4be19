#pragma once

// An axis-aligned box. Plain value.
struct SVx3DBoundingBox {
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;
    float minZ = 0;
    float maxZ = 0;
};
