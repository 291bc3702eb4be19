#pragma once

#include "CMnBackend.h"
#include "CMnTensor.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace MnNet {
struct Net;
struct Op;
} // namespace MnNet

// How a session runs: its backend, and optionally the part of the model between named ops.
struct CMnScheduleConfig {
    // Further model tensors to expose as session outputs.
    std::vector<std::string> saveTensors;
    // Auto takes the first of the types from Metal on that has a creator.
    CMnForwardType type = CMnForwardType::Cpu;
    std::int32_t numThread = 4;
    // Names of the ops where the scheduled parts begin and end; both empty: the whole model.
    std::vector<std::string> pathInputs;
    std::vector<std::string> pathOutputs;
    std::uint32_t pathMode = 0;
    // Used when no creator serves type.
    CMnForwardType backupType = CMnForwardType::Cpu;
    // Read by the backend's creator while the session is made, never kept.
    const CMnBackendConfig* backendConfig = nullptr;
    // When above 0, replace the width and height of every four-dimensional model input.
    std::int32_t inputWidth = 0;
    std::int32_t inputHeight = 0;
};

// One operator to run, with its tensors in the order of the op's index lists.
struct CMnUnitInfo {
    const MnNet::Op* op = nullptr;
    std::vector<CMnTensor*> inputs;
    std::vector<CMnTensor*> outputs;
};

// What a session is built from. The tensors are owned through allTensors (one count each, in
// tensor-index order, with the number of ops that read each); the maps and units point into them and
// into the model's bytes.
struct CMnScheduleInfo {
    std::vector<std::pair<CMnBackendInfo, std::vector<CMnUnitInfo>>> pipelines;
    std::map<std::string, CMnTensor*> inputs;
    std::map<std::string, CMnTensor*> outputs;
    std::vector<std::pair<int, CMnRefPtr<CMnTensor>>> allTensors;
    // Every model input has known extents.
    bool validForResize = false;
};

// Orders a verified model's ops into the units of one pipeline per configuration and makes one
// tensor per tensor name. A model whose ops name tensors that do not exist, whose tensor has two
// writers, or whose Input op lacks its table or outputs, gives an empty schedule after a line
// naming the op; other problems are logged and give a partial one. Runs on the thread that creates the session.
class CMnSchedule {
public:
    static CMnScheduleInfo schedule(const MnNet::Net* net, const std::vector<CMnScheduleConfig>& configs);
};
