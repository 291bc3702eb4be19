#pragma once

// The video effects by display name, in registry order: VX_VIDEO_APPFX(class, display name, built-in
// effect, is a transition). Expanded by the class declarations, their definitions and the registry.
#define VX_VIDEO_APPFX_LIST(VX_VIDEO_APPFX)                                                                            \
    VX_VIDEO_APPFX(CVxStoryboardAppFxDesc, "Storyboard", "storyboard", false)                                          \
    VX_VIDEO_APPFX(CVxStoryboard3DAppFxDesc, "Storyboard 3D", "storyboard3d", false)                                   \
    VX_VIDEO_APPFX(CVxParticleSystemAppFxDesc, "Particle System", "particle", false)                                   \
    VX_VIDEO_APPFX(CVxGraphRendererAppFxDesc, "Graph Renderer", "graph renderer", false)                               \
    VX_VIDEO_APPFX(CVxBeautyAppFxDesc, "Beauty", "beauty", false)                                                      \
    VX_VIDEO_APPFX(CVxVideoEchoAppFxDesc, "Video Echo", "video echo", false)                                           \
    VX_VIDEO_APPFX(CVxCarMotionBlurAppFxDesc, "Car Motion Blur", "car motion blur", false)                             \
    VX_VIDEO_APPFX(CVxCCBasicAppFxDesc, "CC Basic", "basic cc", false)                                                 \
    VX_VIDEO_APPFX(CVxMasterKeyerAppFxDesc, "Master Keyer", "master keyer", false)                                     \
    VX_VIDEO_APPFX(CVxSetAlphaAppFxDesc, "Set Alpha", "set alpha", false)                                              \
    VX_VIDEO_APPFX(CVxVignetteAppFxDesc, "Vignette", "vignette", false)                                                \
    VX_VIDEO_APPFX(CVxCameraDistortionAppFxDesc, "Camera Distortion", "camera distortion", false)                      \
    VX_VIDEO_APPFX(CVxOpticalCompensationAppFxDesc, "Optical Compensation", "optical compensation", false)             \
    VX_VIDEO_APPFX(CVxSignalGeneratorAppFxDesc, "Signal Generator", "signal generator", false)                         \
    VX_VIDEO_APPFX(CVxTextureStyleAppFxDesc, "Texture Style", "texture style", false)                                  \
    VX_VIDEO_APPFX(CVxTextureWarpAppFxDesc, "Texture Warp", "texture warp", false)                                     \
    VX_VIDEO_APPFX(CVxNoiseAppFxDesc, "Noise", "noise", false)                                                         \
    VX_VIDEO_APPFX(CVxStaticFrameAppFxDesc, "Static Frame", "static frame", false)                                     \
    VX_VIDEO_APPFX(CVxFillColorAppFxDesc, "Fill Color", "fill color", false)                                           \
    VX_VIDEO_APPFX(CVxColorOffsetAppFxDesc, "Color Offset", "color offset", false)                                     \
    VX_VIDEO_APPFX(CVxTintAppFxDesc, "Tint", "tint", false)                                                            \
    VX_VIDEO_APPFX(CVxChromaticAberrationAppFxDesc, "Chromatic Aberration", "chromatic aberration", false)             \
    VX_VIDEO_APPFX(CVxEdgeAppFxDesc, "Edge", "edge", false)                                                            \
    VX_VIDEO_APPFX(CVxAlphaEdgeAppFxDesc, "Alpha Edge", "alpha edge", false)                                           \
    VX_VIDEO_APPFX(CVxDefinitionAppFxDesc, "Definition", "definition", false)                                          \
    VX_VIDEO_APPFX(CVxDenoiseAppFxDesc, "Denoise", "denoise", false)                                                   \
    VX_VIDEO_APPFX(CVxBilateralFilterAppFxDesc, "Bilateral Filter", "bilateral filter", false)                         \
    VX_VIDEO_APPFX(CVxXYDerivativeAppFxDesc, "XY Derivative", "xy derivative", false)                                  \
    VX_VIDEO_APPFX(CVxMosaicAppFxDesc, "Mosaic", "mosaic", false)                                                      \
    VX_VIDEO_APPFX(CVxCropAppFxDesc, "Crop", "crop", false)                                                            \
    VX_VIDEO_APPFX(CVxDistortionAppFxDesc, "Distortion", "distortion", false)                                          \
    VX_VIDEO_APPFX(CVxInflationAppFxDesc, "Inflation", "inflation", false)                                             \
    VX_VIDEO_APPFX(CVxFreckleAppFxDesc, "Freckle", "freckle", false)                                                   \
    VX_VIDEO_APPFX(CVxNeatAppFxDesc, "Neat", "neat", false)                                                            \
    VX_VIDEO_APPFX(CVxPointNetAppFxDesc, "Point Net", "point net", false)                                              \
    VX_VIDEO_APPFX(CVxSegmentationEdgeAppFxDesc, "Segmentation Edge", "segmentation edge", false)                      \
    VX_VIDEO_APPFX(CVxLineRefinerAppFxDesc, "Line Refiner", "line refiner", false)                                     \
    VX_VIDEO_APPFX(CVxLineColorAppFxDesc, "Line Color", "line color", false)                                           \
    VX_VIDEO_APPFX(CVxLineStrokingAppFxDesc, "Line Stroking", "line stroking", false)                                  \
    VX_VIDEO_APPFX(CVxParticleBlurAppFxDesc, "Particle Blur", "particle blur", false)                                  \
    VX_VIDEO_APPFX(CVxGlitterAppFxDesc, "Glitter", "glitter", false)                                                   \
    VX_VIDEO_APPFX(CVxMaskGeneratorAppFxDesc, "Mask Generator", "mask generator", false)                               \
    VX_VIDEO_APPFX(CVxShapeMaskAppFxDesc, "Shape Mask", "shape mask", false)                                           \
    VX_VIDEO_APPFX(CVxMultiBezierMaskAppFxDesc, "Multi Bezier Mask", "multi bezier mask", false)                       \
    VX_VIDEO_APPFX(CVxBezierMaskAppFxDesc, "Bezier Mask", "bezier mask", false)                                        \
    VX_VIDEO_APPFX(CVxBlendWithMaskAppFxDesc, "Blend With Mask", "blend with mask", false)                             \
    VX_VIDEO_APPFX(CVxLutAppFxDesc, "Lut", "lut", false)                                                               \
    VX_VIDEO_APPFX(CVxSageAppFxDesc, "Sage", "storyboard", false)                                                      \
    VX_VIDEO_APPFX(CVxMaidAppFxDesc, "Maid", "storyboard", false)                                                      \
    VX_VIDEO_APPFX(CVxMaceAppFxDesc, "Mace", "storyboard", false)                                                      \
    VX_VIDEO_APPFX(CVxLaceAppFxDesc, "Lace", "storyboard", false)                                                      \
    VX_VIDEO_APPFX(CVxMallAppFxDesc, "Mall", "storyboard", false)                                                      \
    VX_VIDEO_APPFX(CVxSapAppFxDesc, "Sap", "storyboard", false)                                                        \
    VX_VIDEO_APPFX(CVxSaraAppFxDesc, "Sara", "storyboard", false)                                                      \
    VX_VIDEO_APPFX(CVxPinkyAppFxDesc, "Pinky", "storyboard", false)                                                    \
    VX_VIDEO_APPFX(CVxSweetAppFxDesc, "Sweet", "storyboard", false)                                                    \
    VX_VIDEO_APPFX(CVxFreshAppFxDesc, "Fresh", "storyboard", false)                                                    \
    VX_VIDEO_APPFX(CVxBasicImageAdjustAppFxDesc, "BasicImageAdjust", "basicimageadjust", false)                        \
    VX_VIDEO_APPFX(CVxColorPropertyAppFxDesc, "Color Property", "basic cc", false)                                     \
    VX_VIDEO_APPFX(CVxTransform2DAppFxDesc, "Transform 2D", "gpu_transform2d", false)                                  \
    VX_VIDEO_APPFX(CVxCompositorAppFxDesc, "Compositor", "gpu_compositor", false)                                      \
    VX_VIDEO_APPFX(CVxPositionerAppFxDesc, "Positioner", "gpu_positioner", false)                                      \
    VX_VIDEO_APPFX(CVxFastBlurAppFxDesc, "Fast Blur", "fast blur", false)                                              \
    VX_VIDEO_APPFX(CVxGaussianBlurAppFxDesc, "Gaussian Blur", "gaussian blur", false)                                  \
    VX_VIDEO_APPFX(CVxDirBlurAppFxDesc, "Dir Blur", "dir blur", false)                                                 \
    VX_VIDEO_APPFX(CVxZoomBlurAppFxDesc, "Zoom Blur", "zoom blur", false)                                              \
    VX_VIDEO_APPFX(CVxSpiralBlurAppFxDesc, "Spiral Blur", "spiral blur", false)                                        \
    VX_VIDEO_APPFX(CVxBoxBlurAppFxDesc, "Box Blur", "box blur", false)                                                 \
    VX_VIDEO_APPFX(CVxSharpenAppFxDesc, "Sharpen", "sharpen", false)                                                   \
    VX_VIDEO_APPFX(CVxShapeAppFxDesc, "Shape", "shape", false)                                                         \
    VX_VIDEO_APPFX(CVxHorrorAppFxDesc, "Horror", "horror", false)                                                      \
    VX_VIDEO_APPFX(CVxGridAppFxDesc, "Grid", "grid", false)                                                            \
    VX_VIDEO_APPFX(CVxWaterRippleAppFxDesc, "Water Ripple", "water ripple", false)                                     \
    VX_VIDEO_APPFX(CVxNoiseWaveAppFxDesc, "Noise Wave", "noise wave", false)                                           \
    VX_VIDEO_APPFX(CVxCartoonAppFxDesc, "Cartoon", "cartoon", false)                                                   \
    VX_VIDEO_APPFX(CVxCustomGpuEffectAppFxDesc, "Custom GPU Effect", "custom gpu", false)                              \
    VX_VIDEO_APPFX(CVxVRRotationAppFxDesc, "VR Rotation", "vr rotation", false)                                        \
    VX_VIDEO_APPFX(CVxARSceneAppFxDesc, "AR Scene", "ar scene", false)                                                 \
    VX_VIDEO_APPFX(CVxSegmentationAppFxDesc, "Segmentation", "segmentation", false)                                    \
    VX_VIDEO_APPFX(CVxPortraitShadowFillAppFxDesc, "Portrait Shadow Fill", "portrait shadow fill", false)              \
    VX_VIDEO_APPFX(                                                                                                    \
        CVxSegmentationBackgroundFillAppFxDesc, "Segmentation Background Fill", "segmentation background fill", false) \
    VX_VIDEO_APPFX(CVxFaceMeshIntAppFxDesc, "Face Mesh Internal", "face mesh internal", false)                         \
    VX_VIDEO_APPFX(CVxFaceMeshExtAppFxDesc, "Face Mesh External", "face mesh external", false)                         \
    VX_VIDEO_APPFX(CVxGeneralWarpEffectAppFxDesc, "General Warp Effect", "general warp", false)                        \
    VX_VIDEO_APPFX(CVxSpecificWarpEffectAppFxDesc, "Specific Warp Effect", "specific warp", false)                     \
    VX_VIDEO_APPFX(CVxSkinColorEffectAppFxDesc, "Skin Color", "skin color", false)                                     \
    VX_VIDEO_APPFX(CVxLineEffectAppFxDesc, "Line Effect", "line", false)                                               \
    VX_VIDEO_APPFX(CVxMultiShotsAppFxDesc, "Multi Shots", "multi shots", false)                                        \
    VX_VIDEO_APPFX(CVxEmptinessAppFxDesc, "Emptiness", "emptiness", false)                                             \
    VX_VIDEO_APPFX(CVxHDRAppFxDesc, "Hdr", "hdr", false)                                                               \
    VX_VIDEO_APPFX(CVxKaleidoAppFxDesc, "Kaleido", "kaleido", false)                                                   \
    VX_VIDEO_APPFX(CVxKaleidoRadialAppFxDesc, "Kaleido Radial", "kaleido radial", false)                               \
    VX_VIDEO_APPFX(CVxLiquefactionAppFxDesc, "Liquefaction", "liquefaction", false)                                    \
    VX_VIDEO_APPFX(CVxPixelGapFillAppFxDesc, "Pixel Gap Fill", "pixel gap fill", false)                                \
    VX_VIDEO_APPFX(CVxSurfaceBlurAppFxDesc, "Surface Blur", "surface blur", false)                                     \
    VX_VIDEO_APPFX(CVxHighpassAppFxDesc, "Highpass", "highpass", false)                                                \
    VX_VIDEO_APPFX(CVxVortexAppFxDesc, "Vortex", "vortex", false)                                                      \
    VX_VIDEO_APPFX(CVxSetSolidAlphaAppFxDesc, "Set Solid Alpha", "set solid alpha", false)                             \
    VX_VIDEO_APPFX(CVxScaleWipeAppFxDesc, "Scale Wipe", "scale wipe", false)                                           \
    VX_VIDEO_APPFX(CVxDistortionCorrectionAppFxDesc, "Distortion Correction", "distortion correction", false)          \
    VX_VIDEO_APPFX(CVxMidTonesAppFxDesc, "Mid Tones", "midtones", false)                                               \
    VX_VIDEO_APPFX(CVxAlphaGlowAppFxDesc, "Alpha Glow", "alpha glow", false)                                           \
    VX_VIDEO_APPFX(CVxOuterGlowAppFxDesc, "Outer Glow", "outer glow", false)                                           \
    VX_VIDEO_APPFX(CVxFadeAppFxDesc, "Fade", "video fade", true)                                                       \
    VX_VIDEO_APPFX(CVxStoryboardWipeAppFxDesc, "Storyboard Wipe", "storyboard wipe", false)                            \
    VX_VIDEO_APPFX(CVxStretchInAppFxDesc, "Stretch In", "storyboard wipe", true)                                       \
    VX_VIDEO_APPFX(CVxDipToBlackAppFxDesc, "Dip To Black", "storyboard wipe", true)                                    \
    VX_VIDEO_APPFX(CVxDipToWhiteAppFxDesc, "Dip To White", "storyboard wipe", true)                                    \
    VX_VIDEO_APPFX(CVxLensFlareAppFxDesc, "Lens Flare", "storyboard wipe", true)                                       \
    VX_VIDEO_APPFX(CVxStarAppFxDesc, "Star", "storyboard wipe", true)                                                  \
    VX_VIDEO_APPFX(CVxPushToRightAppFxDesc, "Push To Right", "storyboard wipe", true)                                  \
    VX_VIDEO_APPFX(CVxPushToTopAppFxDesc, "Push To Top", "storyboard wipe", true)                                      \
    VX_VIDEO_APPFX(CVxDisplaceAppFxDesc, "Displace", "displace", false)                                                \
    VX_VIDEO_APPFX(CVxCornerPinAppFxDesc, "Corner Pin", "corner pin", false)                                           \
    VX_VIDEO_APPFX(CVxMeshWarpAppFxDesc, "Mesh Warp", "mesh warp", false)                                              \
    VX_VIDEO_APPFX(CVxLinePaintingAppFxDesc, "Line Painting", "line painting", false)                                  \
    VX_VIDEO_APPFX(CVxPixelMotionBlurAppFxDesc, "Pixel Motion Blur", "pixel motion blur", false)                       \
    VX_VIDEO_APPFX(CVxMatteAppFxDesc, "Matte", "matte", false)                                                         \
    VX_VIDEO_APPFX(CVxSegMaskSmoothingAppFxDesc, "Seg Mask Smoothing", "seg mask smoothing", false)                    \
    VX_VIDEO_APPFX(CVxMotionTileAppFxDesc, "Motion Tile", "motion tile", false)                                        \
    VX_VIDEO_APPFX(CVxPageCurlAppFxDesc, "Page Curl", "page curl", true)                                               \
    VX_VIDEO_APPFX(CVxLuminanceTransitionAppFxDesc, "Luminance Transition", "luminance transition", true)              \
    VX_VIDEO_APPFX(CVxTurningAppFxDesc, "Turning", "storyboard3d", true)                                               \
    VX_VIDEO_APPFX(CVxUpperLeftIntoAppFxDesc, "Upper Left Into", "storyboard3d", true)                                 \
    VX_VIDEO_APPFX(CVxSwapAppFxDesc, "Swap", "storyboard3d", true)
