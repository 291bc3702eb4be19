#pragma once

#include <QPointF>
#include <QVector>

#include <array>
#include <cstdint>

// What the mask editors keep of a clip's mask beside its regions: the shape they drew it from and
// its place. The project document stores it with the mask effect. Plain value.
struct STNMaskInfo {
    bool set = false;
    int type = 0;
    int editorValue = 0;
    float width = 0.0f;
    float height = 0.0f;
    QPointF centre;
    float rotation = 0.0f;
    float roundRadius = 0.0f;
    std::array<std::int32_t, 7> editorWords {};
    QVector<QPointF> points;
};
