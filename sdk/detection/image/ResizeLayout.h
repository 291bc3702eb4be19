#pragma once

// Where a frame went in a network-sized picture, for mapping results back to the frame.
struct ResizeLayout {
    int sourceWidth = 0;
    int sourceHeight = 0;
    int rotationCode = 0;
    // The source size after rotation: swapped for codes 1 and 3.
    int rotatedWidth = 0;
    int rotatedHeight = 0;
    // The picture placed into the target.
    int scaledWidth = 0;
    int scaledHeight = 0;
    // The scaled size before rotation.
    int preRotationWidth = 0;
    int preRotationHeight = 0;
    int targetWidth = 0;
    int targetHeight = 0;
    int leftPadding = 0;
    int topPadding = 0;
    int rightPadding = 0;
    int bottomPadding = 0;
    // Cleared by ResizeHelper::resizeToCrop when the frame could not be placed.
    bool valid = false;
};
