#pragma once

// A frontal face in the detector's 106-point numbering, y up, pupils 0.8 apart.
extern const float kFrontalFace[106][2];
