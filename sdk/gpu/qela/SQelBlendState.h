#pragma once

#include <cstdint>

enum EQelBlendFactor : std::int32_t {
    QelBlendZero = 0,
    QelBlendOne = 1,
    QelBlendSrcColor = 2,
    QelBlendOneMinusSrcColor = 3,
    QelBlendDstColor = 4,
    QelBlendOneMinusDstColor = 5,
    QelBlendSrcAlpha = 6,
    QelBlendOneMinusSrcAlpha = 7,
    QelBlendDstAlpha = 8,
    QelBlendOneMinusDstAlpha = 9,
    QelBlendConstantColor = 10,
    QelBlendOneMinusConstantColor = 11,
    QelBlendConstantAlpha = 12,
    QelBlendOneMinusConstantAlpha = 13,
    QelBlendSrcAlphaSaturate = 14,
    QelBlendSrc1Color = 15,
    QelBlendOneMinusSrc1Color = 16,
    QelBlendSrc1Alpha = 17,
    QelBlendOneMinusSrc1Alpha = 18,
};

enum EQelBlendOperation : std::int32_t {
    QelBlendAdd = 0,
    QelBlendSubtract = 1,
    QelBlendReverseSubtract = 2,
    QelBlendMin = 3,
    QelBlendMax = 4,
};

// Blending of one colour attachment. advancedEquation -1 uses the factors and operations; 0 to 19
// select an advanced equation (multiply ... luminosity), and any other value selects screen.
struct SQelBlendState {
    bool enable = false;
    std::int32_t colorSrcFactor = QelBlendOne;
    std::int32_t colorDstFactor = QelBlendOneMinusSrcAlpha;
    std::int32_t colorOperation = QelBlendAdd;
    std::int32_t alphaSrcFactor = QelBlendOne;
    std::int32_t alphaDstFactor = QelBlendOneMinusSrcAlpha;
    std::int32_t alphaOperation = QelBlendAdd;
    std::int32_t advancedEquation = -1;

    bool UsesAdvancedEquation() const { return enable && advancedEquation != -1; }
};
