#pragma once

#include "CVxPointDistributionModel.h"
#include "SVxHumanDetectionData.h"

// The steps that fit templates to every face of a result, each over the model of its type. All
// take the oriented frame size, the fit options (outside video every step starts each face from
// scratch) and the thread count of the model's runner (0: the processors).
struct SVxShapeFitSetup {
    std::array<unsigned, 2> orientedSize {};
    SVxPdmFitOptions options;
    int threadCount = 0;
};

// The 106-point mesh and the pose of every face.
void fitFaceMesh(CVxPointDistributionModel& model, SVxHumanDetectionData& result, const SVxShapeFitSetup& setup);
// The cheek template's mean as the cheek shape of every face.
void assignCheekShape(const CVxPointDistributionModel& model, SVxHumanDetectionData& result);
// The eye, eyebrow and mouth vertices of the 240-point model, appended to extraVertices; nothing
// when any face lacks the 134 extra points.
void fitFaceParts(CVxPointDistributionModel& eye, CVxPointDistributionModel& eyebrow,
    CVxPointDistributionModel& mouth, SVxHumanDetectionData& result, const SVxShapeFitSetup& setup);
// The eyeball centres (2 points) or contours (38 points), fitted and placed in the face's pose.
void fitEyeballCentres(
    CVxPointDistributionModel& model, SVxHumanDetectionData& result, const SVxShapeFitSetup& setup);
void fitEyeballContours(
    CVxPointDistributionModel& model, SVxHumanDetectionData& result, const SVxShapeFitSetup& setup);
