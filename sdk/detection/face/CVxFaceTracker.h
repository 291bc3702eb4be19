#pragma once

#include "SVxImagePlanes.h"
#include "SVxcDetectionConfigs.h"
#include "VxcFaceNetwork.h"
#include "VxcFaceTensorTables.h"
#include "VxcFaceTrackerGeometry.h"
#include "VxcImageBuffer.h"
#include "VxcScaleImage.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The tracker's tensor names from a face model file.
struct SVxcFaceTrackerNames {
    bool valid = false;
    std::string inputName;
    std::string boxesName;
    std::string scoresName;
};

// Follows known faces from frame to frame without a detection: a sticky crop region around each
// identity's last box is cut out (turned upright, zero-bordered where it leaves the picture), scaled
// to a small network's input, and the network's box inside the crop becomes the new box. Losing a
// face is no error: the steps return 0 with found false. The bytes stay the face context's; one
// thread at a time.
class CVxFaceTracker {
public:
    struct STrack {
        SVxcFaceBox crop;
        SVxcFaceBox box;
    };

    // code: 0; 1 without bytes; 17 without an interpreter; 18 without a session; 2 input missing; 3
    // an output missing; 4 an output not float, a box output of fewer than 4 values or a score output
    // of fewer than 3.
    CVxFaceTracker(const std::uint8_t* modelBytes, std::size_t length, int* code, const SVxcFaceConfig& config,
        const SVxcModelVersion& version, const SVxcFaceTrackerSettings& settings, int landmarkType,
        const SVxcFaceTrackerNames& names);
    ~CVxFaceTracker();
    CVxFaceTracker(const CVxFaceTracker&) = delete;
    CVxFaceTracker& operator=(const CVxFaceTracker&) = delete;

    // Work images for pictures up to width x height: 0, or 16 without memory.
    int prepareBuffers(int width, int height);
    // image is the frame as passed, turned by rotationDegrees to upright; boxes are upright pixels.
    // 0 (found tells), 12 when the run fails, or prepareBuffers' code after a change of frame size.
    int trackInFrame(const SVxImagePlanes& image, int width, int height, int rotationDegrees, int pixelFormat,
        std::uint64_t faceId, const SVxcFaceBox& previousBox, bool* found, SVxcFaceBox* newBox);
    // image is an upright width x height picture. 0, 12, 5 (a colour network and a format without a
    // colour kernel), or prepareBuffers' code.
    int trackInImage(const SVxImagePlanes& image, int width, int height, std::uint64_t faceId,
        const SVxcFaceBox& previousBox, bool* found, SVxcFaceBox* newBox, int pixelFormat);
    // picture: one byte a pixel at the input size. 0 or 12; the outputs' values are copied out.
    int runOnCrop(const SVxImagePlanes& picture, std::vector<float>* boxValues, std::vector<float>* scoreValues);
    // Forgets every identity not in ids.
    int keepIds(const std::vector<std::uint64_t>& ids);

    void setMean(const std::vector<float>& values) { m_norm.setMean(values); }
    void setScale(const std::vector<float>& values) { m_norm.setScale(values); }

    std::map<std::uint64_t, SVxcFaceBox> crops;
    std::map<std::uint64_t, STrack> tracks;

    int inputWidth() const { return m_network.inputWidth(); }
    int inputHeight() const { return m_network.inputHeight(); }
    float areaFactor() const { return m_areaFactor; }
    bool lumaInput() const { return m_lumaInput; }
    const std::string& landmarkOutputName() const { return m_landmarkName; }

private:
    int construct(const std::uint8_t* modelBytes, std::size_t length, const SVxcFaceConfig& config, int landmarkType,
        const SVxcFaceTrackerNames& names);
    // The identity's region for previousBox in a width x height picture, stored with the box.
    SVxcFaceBox updateRegion(std::uint64_t faceId, const SVxcFaceBox& previousBox, int width, int height);
    // source (n x k, plane 0) into the zero-bordered buffer at the edge's offsets; false when refused.
    bool copyIntoBorder(const SVxImagePlanes& source, int sourceWidth, int sourceHeight, int pixelFormat,
        const SVxcCropEdge& edge, int borderedWidth, int borderedHeight);
    // The network on the luma of scaledBuffer; false when the run fails.
    bool runOnLuma();
    // The box from the network's outputs, sides within a pixel of previousBox keeping its values.
    void acceptBox(const SVxcFaceBox& box, const SVxcFaceBox& previousBox, bool* found, SVxcFaceBox* newBox) const;

    SVxcFaceTrackerSettings m_settings;
    std::string m_inputName;
    std::string m_boxesName;
    std::string m_scoresName;
    std::string m_landmarkName;
    float m_areaFactor = 0.0f;
    SVxcFaceNormalisation m_norm { { 127.5f, 127.5f, 127.5f }, { 0.0078125f, 0.0078125f, 0.0078125f }, 127.5f,
        0.0078125f };
    VxcFaceNetwork m_network;
    CMnTensor* m_boxes = nullptr;
    CMnTensor* m_scores = nullptr;
    CMnTensor* m_landmarks = nullptr;
    int m_boxCount = 0;
    int m_scoreCount = 0;
    int m_landmarkCount = 0;
    VxcImageBuffer m_borderBuffer;
    VxcImageBuffer m_squareBuffer;
    VxcImageBuffer m_uprightBuffer;
    VxcImageBuffer m_scaledBuffer;
    VxcImageBuffer m_lumaView;
    bool m_lumaInput = false;
    VxcScaleContext m_scaler;
    SVxcModelVersion m_version;
    bool m_buffersReady = false;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
};
