#pragma once

#include <QPointF>
#include <QVector>

#include <array>
#include <cstdint>
#include <cstring>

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

    // The feather is the first of the editor's words, kept as float bits.
    float feather() const
    {
        float value = 0;
        std::memcpy(&value, &editorWords[0], sizeof value);
        return value;
    }
    void setFeather(float value) { std::memcpy(&editorWords[0], &value, sizeof value); }
    // A shape the editors have not placed yet: every number 0 but the two scale words at 1.
    static STNMaskInfo fresh(int type)
    {
        STNMaskInfo info;
        info.set = true;
        info.type = type;
        const float one = 1.0f;
        std::memcpy(&info.editorWords[3], &one, sizeof one);
        std::memcpy(&info.editorWords[4], &one, sizeof one);
        return info;
    }
};
