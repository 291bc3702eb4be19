// The effects of the segmentation family, whose descriptors and contexts the built-in effects'
// library registers (its users there draw through them by name).
#include "CVxBuiltinEffectRegistration.h"
#include "CVxSegMaskSmoothingDesc_p.h"
#include "CVxSegMaskSmoothing_p.h"
#include "CVxSegmentationBackgroundFillDesc_p.h"
#include "CVxSegmentationBackgroundFill_p.h"
#include "CVxSegmentationDesc_p.h"
#include "CVxSegmentation_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kSegmentationEffectRegistration(
    "segmentation", nullptr, VxCreateVideoEffect<CVxSegmentationDesc, CVxSegmentation>);
const CVxBuiltinVideoEffectRegistration kSegmentationBackgroundFillEffectRegistration("segmentation background fill",
    nullptr, VxCreateVideoEffect<CVxSegmentationBackgroundFillDesc, CVxSegmentationBackgroundFill>);
const CVxBuiltinVideoEffectRegistration kSegMaskSmoothingEffectRegistration(
    "seg mask smoothing", nullptr, VxCreateVideoEffect<CVxSegMaskSmoothingDesc, CVxSegMaskSmoothing>);

} // namespace
