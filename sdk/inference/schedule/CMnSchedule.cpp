#include "CMnSchedule.h"
#include "CMnSchedule_p.h"

#include "CMnBackendRegistry.h"
#include "NetModel_generated.h"
#include "VxcLog.h"

#include <set>

namespace {

using IndexList = flatbuffers::Vector<std::int32_t>;

const char* nameOf(const MnNet::Op& op)
{
    return op.name() ? op.name()->c_str() : "";
}

int tensorCountOf(const MnNet::Net& net)
{
    return net.tensorName() ? static_cast<int>(net.tensorName()->size()) : 0;
}

bool indexesFit(const MnNet::Op& op, const IndexList* indexes, int tensorCount)
{
    if (!indexes)
        return true;
    for (std::int32_t index : *indexes) {
        if (index < 0 || index >= tensorCount) {
            VxcLogf("Op %s names tensor %d of %d!", nameOf(op), index, tensorCount);
            return false;
        }
    }
    return true;
}

// A tensor has one buffer, sized for its writer: a second writer would write past it.
bool hasOneWriter(const MnNet::Net& net, const MnNet::Op& op, std::vector<const MnNet::Op*>& writers)
{
    if (!op.outputIndexes())
        return true;
    for (std::int32_t index : *op.outputIndexes()) {
        const MnNet::Op*& writer = writers[static_cast<std::size_t>(index)];
        if (writer) {
            VxcLogf("Tensor %s is written by op %s and again by op %s!",
                net.tensorName()->Get(static_cast<flatbuffers::uoffset_t>(index))->c_str(), nameOf(*writer),
                nameOf(op));
            return false;
        }
        writer = &op;
    }
    return true;
}

// The checks that acceptance leaves to the schedule: every tensor index names a tensor that at most
// one op writes, and every Input op has its table, at most six extents and an output.
bool opsAreSound(const MnNet::Net& net)
{
    const int tensorCount = tensorCountOf(net);
    std::vector<const MnNet::Op*> writers(static_cast<std::size_t>(tensorCount), nullptr);
    for (const MnNet::Op* op : *net.oplists()) {
        if (!indexesFit(*op, op->inputIndexes(), tensorCount) || !indexesFit(*op, op->outputIndexes(), tensorCount)
            || !hasOneWriter(net, *op, writers))
            return false;
        if (op->type() != MnNet::OpType::Input)
            continue;
        const MnNet::Input* input = op->main_as_Input();
        if (!input || !op->outputIndexes() || op->outputIndexes()->size() == 0) {
            VxcLogf("Input op %s has no Input table or no output!", nameOf(*op));
            return false;
        }
        if (input->dims() && input->dims()->size() > CMnTensor::kMaxDimensions) {
            VxcLogf("Input op %s has %d dimensions, more than %d!", nameOf(*op),
                static_cast<int>(input->dims()->size()), CMnTensor::kMaxDimensions);
            return false;
        }
    }
    return true;
}

// Width and height of a four-dimensional input, where its model format keeps them.
void overrideInputSize(CMnTensor& tensor, const MnNet::Input& input, const CMnScheduleConfig& config)
{
    if (tensor.dimensions() != 4)
        return;
    const bool nhwc = input.dformat() == MnNet::MnNetDataFormat::NHWC;
    if (config.inputWidth > 0)
        tensor.setExtent(nhwc ? 2 : 3, config.inputWidth);
    if (config.inputHeight > 0)
        tensor.setExtent(nhwc ? 1 : 2, config.inputHeight);
}

// One tensor per tensor name, the inputs shaped as their ops say; false when an input's extents are
// not all known.
bool setUpTensors(const MnNet::Net& net, const CMnScheduleConfig& config, std::vector<CMnRefPtr<CMnTensor>>& tensors)
{
    for (int i = 0; i < tensorCountOf(net); ++i) {
        tensors.emplace_back(new CMnTensor(4, CMnDimensionFormat::NCHW));
        tensors.back()->setDataType(static_cast<int>(MnNet::DataType::DT_FLOAT));
    }
    bool known = true;
    for (const MnNet::Op* op : *net.oplists()) {
        const MnNet::Input* input = op->type() == MnNet::OpType::Input ? op->main_as_Input() : nullptr;
        if (!input)
            continue;
        CMnTensor& tensor = *tensors[static_cast<std::size_t>(op->outputIndexes()->Get(0))];
        const auto* dims = input->dims();
        tensor.setDimensions(dims ? static_cast<int>(dims->size()) : 0);
        for (int j = 0; j < tensor.dimensions(); ++j) {
            const int extent = dims->Get(static_cast<flatbuffers::uoffset_t>(j));
            tensor.setExtent(j, j == 0 && extent == -1 ? 1 : extent);
            if (tensor.extent(j) >= 0)
                continue;
            // The session is then not resized, and its runs only say so.
            VxcLogf("Input op %s leaves extent %d of its tensor unknown (%d)!", nameOf(*op), j, extent);
            known = false;
        }
        overrideInputSize(tensor, *input, config);
        tensor.setDataType(static_cast<int>(input->dtype()));
        tensor.setFormat(dimensionFormatFromModel(static_cast<int>(input->dformat())));
    }
    return known;
}

CMnForwardType resolveType(const CMnScheduleConfig& config)
{
    CMnForwardType type = config.type;
    if (type == CMnForwardType::Auto) {
        for (int candidate = static_cast<int>(CMnForwardType::Metal); candidate <= static_cast<int>(CMnForwardType::Nn);
             ++candidate) {
            if (getBackendCreator(static_cast<CMnForwardType>(candidate))) {
                type = static_cast<CMnForwardType>(candidate);
                break;
            }
        }
    }
    if (getBackendCreator(type))
        return type;
    VxcLogf("Can't find type=%d backend, use %d instead", static_cast<int>(type), static_cast<int>(config.backupType));
    return config.backupType;
}

std::vector<CMnTensor*> tensorsOf(const IndexList* indexes, const std::vector<CMnRefPtr<CMnTensor>>& tensors)
{
    std::vector<CMnTensor*> list;
    if (indexes) {
        for (std::int32_t index : *indexes)
            list.push_back(tensors[static_cast<std::size_t>(index)].get());
    }
    return list;
}

void insertIndexes(const IndexList* indexes, std::set<int>& set)
{
    if (indexes)
        set.insert(indexes->begin(), indexes->end());
}

} // namespace

CMnScheduleInfo CMnSchedule::schedule(const MnNet::Net* net, const std::vector<CMnScheduleConfig>& configs)
{
    CMnScheduleInfo info;
    if (!net->oplists()) {
        VxcLogf("Invalid net for schedule!");
        return info;
    }
    if (configs.empty() || !opsAreSound(*net))
        return info;
    std::vector<CMnRefPtr<CMnTensor>> tensors;
    info.validForResize = setUpTensors(*net, configs.front(), tensors);

    std::set<const MnNet::Op*> scheduled;
    for (const CMnScheduleConfig& config : configs) {
        CMnBackendInfo backend { resolveType(config), config.numThread, config.backendConfig };
        std::vector<CMnUnitInfo> units;
        for (const MnNet::Op* op : orderScheduledOps(*net, config)) {
            units.push_back({ op, tensorsOf(op->inputIndexes(), tensors), tensorsOf(op->outputIndexes(), tensors) });
            scheduled.insert(op);
        }
        info.pipelines.emplace_back(backend, std::move(units));
    }

    std::set<int> produced;
    std::set<int> consumed;
    for (const MnNet::Op* op : scheduled) {
        insertIndexes(op->outputIndexes(), produced);
        insertIndexes(op->inputIndexes(), consumed);
    }
    std::set<int> inputIndexes;
    std::set<int> outputIndexes;
    for (int index : consumed) {
        if (!produced.count(index))
            inputIndexes.insert(index);
    }
    for (int index : produced) {
        if (!consumed.count(index))
            outputIndexes.insert(index);
    }

    std::map<std::string, int> indexOfName;
    for (int i = 0; i < tensorCountOf(*net); ++i)
        indexOfName[net->tensorName()->Get(static_cast<flatbuffers::uoffset_t>(i))->str()] = i;
    for (const CMnScheduleConfig& config : configs) {
        for (const std::string& name : config.saveTensors) {
            const auto found = indexOfName.find(name);
            if (found == indexOfName.end())
                VxcLogf("Bad output name: %s", name.c_str());
            else
                outputIndexes.insert(found->second);
        }
    }
    if (net->outputName()) {
        for (const flatbuffers::String* name : *net->outputName()) {
            const auto found = indexOfName.find(name->str());
            if (found != indexOfName.end())
                outputIndexes.insert(found->second);
        }
    }

    auto nameAt
        = [net](int index) { return net->tensorName()->Get(static_cast<flatbuffers::uoffset_t>(index))->str(); };
    for (int index : inputIndexes) {
        info.inputs.emplace(nameAt(index), tensors[static_cast<std::size_t>(index)].get());
        tensors[static_cast<std::size_t>(index)]->setUsage(CMnTensorUsage::Input);
    }
    for (int index : outputIndexes)
        info.outputs.emplace(nameAt(index), tensors[static_cast<std::size_t>(index)].get());

    for (CMnRefPtr<CMnTensor>& tensor : tensors)
        info.allTensors.emplace_back(0, std::move(tensor));
    for (const MnNet::Op* op : *net->oplists()) {
        if (op->inputIndexes()) {
            for (std::int32_t index : *op->inputIndexes())
                ++info.allTensors[static_cast<std::size_t>(index)].first;
        }
    }
    // An output's count never falls to 0 while a session resizes, so its buffer stays.
    for (int index : outputIndexes) {
        info.allTensors[static_cast<std::size_t>(index)].second->setUsage(CMnTensorUsage::Output);
        ++info.allTensors[static_cast<std::size_t>(index)].first;
    }
    return info;
}
