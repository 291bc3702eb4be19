#pragma once

#include "CMnTensor.h"
#include "VxcNormalize.h"

// Where a network's normalised input is written. When the CPU session keeps its input tensor in
// groups of four channels on the host and the picture fills as many channels as the tensor has,
// the floats go straight into that tensor in its own layout, so that the backend has nothing to
// pack; any other tensor gets them through a channel-last host copy that the backend converts.
// The values are the same either way. One thread at a time, like the session.
class VxcNetworkInput {
public:
    // Takes the session's four-dimensional float input; false when the host copy has no memory.
    bool attach(CMnTensor* sessionInput);

    // The floats for a picture of `channels` channels (1 or 3) and the layout to write them in.
    float* destination(int channels) const;
    EVxcPixelFloats layout(int channels) const;
    // The picture into the session: nothing is left to do when it was written in place.
    bool commit(int channels);

private:
    bool inPlace(int channels) const;

    CMnTensor* m_input = nullptr;
    CMnRefPtr<CMnTensor> m_host;
};
