#pragma once

#include "CVxPointDistributionModel.h"

#include <vector>

// A template's mean shape as x, -y, -z triples: the view frame of the fitted vertices.
std::vector<float> VxMeanShapeTriples(const CVxPointDistributionModel& model);
