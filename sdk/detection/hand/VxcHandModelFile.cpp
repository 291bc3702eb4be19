#include "VxcHandModelFile.h"

#include "HandModel_generated.h"
#include "VxUnzipSingleEntry.h"
#include "VxcContainerRoot.h"
#include "VxcNetworkPayload.h"

namespace {

std::vector<float> handFloatList(const flatbuffers::Vector<float>* values)
{
    return values ? std::vector<float>(values->begin(), values->end()) : std::vector<float>();
}

std::vector<std::vector<SVxcHandAnchor>> handAnchorRuns(const flatbuffers::Vector<std::int32_t>* values, int perRun)
{
    std::vector<std::vector<SVxcHandAnchor>> runs;
    if (!values)
        return runs;
    const flatbuffers::uoffset_t pairs = values->size() / 2;
    for (flatbuffers::uoffset_t pair = 0; pair < pairs; ++pair) {
        if (pair % static_cast<flatbuffers::uoffset_t>(perRun) == 0)
            runs.emplace_back();
        runs.back().push_back({ values->Get(2 * pair), values->Get(2 * pair + 1) });
    }
    return runs;
}

} // namespace

const VxcHand::HandModel* VxcAcceptHandModel(const std::uint8_t* data, std::size_t size)
{
    if (!VxcHasPlausibleRoot(data, size))
        return nullptr;
    flatbuffers::Verifier verifier = VxcContainerVerifier(data, size);
    if (!VxcHand::VerifyHandModelBuffer(verifier))
        return nullptr;
    const VxcHand::HandModel* root = VxcHand::GetHandModel(data);
    if (!root->dt_model() || !root->tk_model() || !root->dt() || !root->tk())
        return nullptr;
    return root;
}

bool VxcReadHandNetDescription(const VxcHand::HandNetDesc& desc, float scoreThreshold, SVxcHandNetDescription* out)
{
    if (desc.anchors_per_output() < 1 || desc.class_count() < 0 || desc.keypoint_count() < 0)
        return false;
    out->mean = handFloatList(desc.mean());
    out->scale = handFloatList(desc.scale());
    out->inputName = desc.input_name() ? desc.input_name()->str() : std::string();
    out->outputNames.clear();
    if (desc.output_names()) {
        for (const flatbuffers::String* name : *desc.output_names())
            out->outputNames.push_back(name->str());
    }
    HandNetParams& params = out->params;
    params.classCount = desc.class_count();
    params.keypointCount = desc.keypoint_count();
    params.outputCount = static_cast<std::int32_t>(out->outputNames.size());
    params.anchorsPerOutput = desc.anchors_per_output();
    params.objectThreshold = scoreThreshold;
    params.classThreshold = scoreThreshold;
    params.anchors = handAnchorRuns(desc.anchors(), desc.anchors_per_output());
    params.multiLabel = true;
    return true;
}

CVxByteArray VxcUnpackHandNetwork(const flatbuffers::Vector<std::uint8_t>& payload)
{
    CVxByteArray archive(reinterpret_cast<const char*>(payload.data()), static_cast<int>(payload.size()));
    descrambleNetworkPayload(reinterpret_cast<std::uint8_t*>(archive.data()), static_cast<std::size_t>(archive.size()));
    return unzipSingleEntry(archive);
}
