#pragma once

#include "CMnSchedule.h"

#include <vector>

// The op order of one configuration: every op but the Inputs in model order, or the merged paths
// between the configuration's named ops (empty when they form a cycle).
std::vector<const MnNet::Op*> orderScheduledOps(const MnNet::Net& net, const CMnScheduleConfig& config);
