#pragma once

// CPU twins of the beauty family's shader formulas and the pictures they are tried on.
#include "SCpuImage.h"

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>

#include <cmath>

inline float BeautyLuma(float r, float g, float b)
{
    return 0.2126f * r + 0.7152f * g + 0.0722f * b;
}

inline float BeautyColourClass(float u, float v, float meanU, float meanV, float m11, float m12, float m22)
{
    const float du = u - meanU;
    const float dv = v - meanV;
    return std::exp(-0.5f * (m11 * du * du + 2.0f * m12 * du * dv + m22 * dv * dv));
}

// The skin key of SkinKey.glsl.
inline float SkinKeyReference(float r, float g, float b)
{
    const float y = BeautyLuma(r, g, b);
    const float u = -0.09991f * r - 0.33609f * g + 0.436f * b;
    const float v = 0.436f * r - 0.3960227f * g - 0.0399773f * b;
    const float skin
        = BeautyColourClass(u, v, -0.0555284321f, 0.0715473890f, 4690.9677734375f, 2655.77685546875f, 2363.169921875f);
    const float hair
        = BeautyColourClass(u, v, -0.0024077829f, 0.0042250096f, 20579.23828125f, 11937.1689453125f, 10801.1796875f);
    const float lip
        = BeautyColourClass(u, v, -0.0274f, 0.1053f, 3304.74365234375f, 737.21697998046875f, 1317.7054443359375f);
    float positive = 0.75f * lip + skin;
    positive = positive < 0.01f ? 0.0f : positive;
    float negative = hair >= 0.01f ? 1.0f : 0.0f;
    const float light = GlslSmoothStep(0.2f, 0.45f, y) * (1.0f - GlslSmoothStep(0.6f, 0.99f, y));
    positive *= light;
    negative *= 1.0f - light;
    return 0.6f * std::sqrt(positive / (0.05f + positive + negative));
}

// Opaque patches drawn by QPainter on a skin ground: grey, saturated blue and green along the top,
// a skin gradient below with small dark spots (one pixel each, at x = width / 8 + i × width / 5 for
// i = 0 to 3 and y = height × 5 / 8) and a long thin dark edge across it (at y = height × 7 / 8).
inline SCpuImage BeautyTestPicture(int width, int height, bool withSpots = true)
{
    QImage image(width, height, QImage::Format_RGBA8888);
    image.fill(QColor(204, 153, 128));
    {
        QPainter painter(&image);
        painter.fillRect(0, 0, width / 4, height / 2, QColor(128, 128, 128));
        painter.fillRect(width / 4, 0, width / 4, height / 2, QColor(51, 102, 204));
        painter.fillRect(width / 2, 0, width / 4, height / 2, QColor(51, 178, 51));
        QLinearGradient gradient(0, 0, width, 0);
        gradient.setColorAt(0, QColor(180, 130, 110));
        gradient.setColorAt(1, QColor(230, 180, 160));
        painter.fillRect(0, height / 2, width, height - height / 2, gradient);
        if (withSpots) {
            for (int i = 0; i < 4; ++i)
                painter.fillRect(width / 8 + i * width / 5, height * 5 / 8, 1, 1, QColor(120, 70, 60));
            painter.setPen(QPen(QColor(110, 60, 50), 1));
            painter.drawLine(2, height * 7 / 8, width - 3, height * 7 / 8);
        }
    }
    return SCpuImage::Generate(width, height, [&](int x, int y) {
        const QRgb pixel = image.pixel(x, y);
        return RgbaF { float(qRed(pixel)) / 255.0f, float(qGreen(pixel)) / 255.0f, float(qBlue(pixel)) / 255.0f, 1.0f };
    });
}
