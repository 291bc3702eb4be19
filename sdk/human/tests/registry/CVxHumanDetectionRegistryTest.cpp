#include "CTemporaryFolder.h"
#include "CVxHumanDetectorManager.h"
#include "IVxFaceModelFitter.h"
#include "VxFitTesting.h"
#include "VxHumanDetection.h"
#include "VxScriptedDetectionCore.h"

#include <gtest/gtest.h>

// The application's start-up calls reach the detector manager: the registry was installed before
// main, by linking the library alone.
TEST(CVxHumanDetectionRegistryTest, TheStartUpRegistrationLeavesEntryZeroLoaded)
{
    SVxScriptedCoreScope scope;
    CTemporaryFolder folder;
    ASSERT_TRUE(VxInitHumanDetection(folder.makeFile("face.model", "face"), CVxString(), 43, nullptr));
    ASSERT_TRUE(VxInitHumanDetectionExt(folder.makeFile("seg.model", "seg"), CVxString(), 256, nullptr));
    IVxHumanDetector* detector = CVxHumanDetectorManager::detectorFor(0, 0, true, true);
    ASSERT_TRUE(detector);
    EXPECT_EQ(detector->enabledFeatures(), 43u | 256);
    VxCloseHumanDetection();
    EXPECT_FALSE(CVxHumanDetectorManager::instance(true));
}

// The face warps' fitter is this library's, installed before main: it reads the template and
// answers the set's faces in the set's order.
TEST(CVxHumanDetectionRegistryTest, TheFaceWarpsFitWithTheInstalledFaceModel)
{
    const std::unique_ptr<IVxFaceModelFitter> fitter = VxCreateFaceModelFitter();
    ASSERT_TRUE(fitter->Load(1));
    CVxPointDistributionModel model;
    ASSERT_TRUE(model.loadModel(1));
    SVxFaceModel2DSetRecord set;
    set.faceCount = 2;
    for (int id : { 5, 3, 9 })
        set.faces.push_back(
            { id, projectedLandmarks(model, posedState({ 0, 0.1f * float(id), 0 }, { 0, 0, 900 })), {} });
    const std::vector<SVxFittedFace> fitted
        = fitter->Fit(set, { kFitImageSize[0], kFitImageSize[1], 0, 0 }, 45.0f, false);
    ASSERT_EQ(fitted.size(), 2u);
    EXPECT_EQ(fitted[0].id, 5);
    EXPECT_EQ(fitted[1].id, 3);
    EXPECT_EQ(fitted[0].landmarks.size(), 318u);
    EXPECT_NEAR(fitted[1].rotation[1], -0.3f, 0.02f) << "view coordinates turn the rotation about y";
}
