#pragma once

// Test-only: what the face warp road tests share: a stand-in for the human detector's face model
// that puts one face in front of the camera, where its eyes land on the screen, the grid clip they
// warp, their comparison and their fixture.

#include "CVxFxArbitraryDataFaceModel2DSet.h"
#include "IVxFaceModelFitter.h"
#include "RoadTesting.h"
#include "VxTestMedia.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
}

// The face's eyes in its model space and its distance from the camera.
constexpr float kRoadEyeX = 0.15f;
constexpr float kRoadEyeY = 0.1f;
constexpr float kRoadDepth = 1.2f;

// Every face of the set is the same face, eyes 0.3 apart (landmarks 74 and 77 of 106), kRoadDepth
// in front of the camera.
class CRoadFaceModel : public IVxFaceModelFitter {
public:
    bool Load(std::int32_t) override { return true; }
    std::vector<SVxFittedFace> Fit(const SVxFaceModel2DSetRecord& faces, const SVxImagePosition&, float, bool) override
    {
        std::vector<SVxFittedFace> fitted;
        for (const SVxFaceModel2D& face : faces.faces) {
            SVxFittedFace made;
            made.id = face.id;
            made.landmarks.assign(318, 0.0f);
            made.landmarks[3 * 74] = -kRoadEyeX;
            made.landmarks[3 * 74 + 1] = kRoadEyeY;
            made.landmarks[3 * 77] = kRoadEyeX;
            made.landmarks[3 * 77 + 1] = kRoadEyeY;
            made.translation[2] = -kRoadDepth;
            fitted.push_back(made);
        }
        return fitted;
    }
};

// One face for the stand-in to fit, as the effects' "Face Landmarks".
inline CVxRefPtr<CVxFxArbitraryDataFaceModel2DSet> roadFaceSet()
{
    CVxRefPtr<CVxFxArbitraryDataFaceModel2DSet> faces(new CVxFxArbitraryDataFaceModel2DSet);
    const std::lock_guard<std::mutex> lock(faces->Lock());
    faces->Faces().faceCount = 1;
    faces->Faces().faces.push_back({ 1, std::vector<float>(212, 0.5f), {} });
    return faces;
}

// The warps' perspective: 64.164 degrees.
inline double roadFocal()
{
    return 1 / std::tan(64.164 * M_PI / 360);
}

// An eye's centre on a screen of that aspect in texture units (rows from the top): side -1 the
// left eye, 1 the right.
inline void roadEyeCentre(int side, double aspect, double* u, double* v)
{
    *u = (side * kRoadEyeX * roadFocal() / aspect / kRoadDepth + 1) * 0.5;
    *v = 1 - (kRoadEyeY * roadFocal() / kRoadDepth + 1) * 0.5;
}

// A grey ramp under white lines 40 pixels apart, in luma only.
inline void paintRoadGrid(AVFrame* picture, int)
{
    for (int y = 0; y < picture->height; ++y) {
        for (int x = 0; x < picture->width; ++x) {
            const bool line = x % 40 < 3 || y % 40 < 3;
            picture->data[0][y * picture->linesize[0] + x] = std::uint8_t(line ? 235 : 40 + x / 12);
        }
    }
}

// The mean difference of the pictures over the pixels the test picks.
template <typename Pick> inline double roadDifference(const SDecodedPicture& a, const SDecodedPicture& b, Pick pick)
{
    double sum = 0;
    int count = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (!pick(x, y))
                continue;
            for (int c = 0; c < 3; ++c) {
                const std::size_t i = std::size_t((y * a.width + x) * 3 + c);
                sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
                ++count;
            }
        }
    }
    return count ? sum / count : 255;
}

// A decoded picture as an image, to save for a person to look at.
inline QImage roadImage(const SDecodedPicture& picture)
{
    return QImage(picture.rgb.data(), picture.width, picture.height, picture.width * 3, QImage::Format_RGB888).copy();
}

// The real streaming context with the stand-in face model installed for the test.
class CRoadWarpTest : public RealContextTest {
protected:
    // Also writes the grid clip "grid.mp4" of that size.
    void SetUpWithGrid(int width, int height, int frameCount)
    {
        RealContextTest::SetUp();
        VxInstallFaceModelFitter([] { return std::make_unique<CRoadFaceModel>(); });
        STestVideoSpec recipe;
        recipe.width = width;
        recipe.height = height;
        recipe.frameCount = frameCount;
        recipe.paint = paintRoadGrid;
        ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("grid.mp4"), recipe));
    }
    void TearDown() override
    {
        VxInstallFaceModelFitter(nullptr);
        RealContextTest::TearDown();
    }
};
