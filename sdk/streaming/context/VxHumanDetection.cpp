#include "VxHumanDetection.h"

#include "CVxFileInfo.h"
#include "VxHumanFeatureFlags.h"

#include <array>
#include <memory>
#include <mutex>

namespace {

constexpr int kSlotCount = 9;

using SlotSet = std::array<SVxHumanDetectionModel, kSlotCount>;

std::mutex s_mutex;
std::unique_ptr<SlotSet> s_slots;

// The slot of a model by the first model-type bit its flags carry; -1 when they carry none.
int slotForFeatures(std::uint64_t features)
{
    static constexpr std::uint64_t kTypeBits[kSlotCount]
        = { 0x3, 0x80, 0x4, 0x100, 0x4000, 0x10000, 0x600, 0x800, 0x1000 };
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (features & kTypeBits[slot])
            return slot;
    }
    return -1;
}

bool recordModel(const CVxString& modelPath, const CVxString& secondPath, std::uint64_t features, bool makeSlots)
{
    features = VxNormalizeHumanDetectionFeatures(features);
    const std::lock_guard<std::mutex> lock(s_mutex);
    if (makeSlots && !s_slots)
        s_slots = std::make_unique<SlotSet>();
    if (!s_slots)
        return false;
    const int slot = slotForFeatures(features);
    if (slot < 0 || !CVxFileInfo(modelPath).isFile())
        return false;
    (*s_slots)[std::size_t(slot)] = SVxHumanDetectionModel { modelPath, secondPath, features };
    return true;
}

} // namespace

std::uint64_t VxNormalizeHumanDetectionFeatures(std::uint64_t features)
{
    return VxNormalizeModelFlags(features);
}

bool VxInitHumanDetection(
    const CVxString& modelPath, const CVxString& secondPath, std::uint64_t features, CVxHumanDetectorSettings*)
{
    return recordModel(modelPath, secondPath, features, true);
}

bool VxInitHumanDetectionExt(
    const CVxString& modelPath, const CVxString& secondPath, std::uint64_t features, CVxHumanDetectorSettings*)
{
    return recordModel(modelPath, secondPath, features, false);
}

void VxCloseHumanDetection()
{
    std::unique_ptr<SlotSet> dropped;
    const std::lock_guard<std::mutex> lock(s_mutex);
    dropped = std::move(s_slots);
}

std::vector<SVxHumanDetectionModel> VxHumanDetectionModels()
{
    std::vector<SVxHumanDetectionModel> models;
    const std::lock_guard<std::mutex> lock(s_mutex);
    if (!s_slots)
        return models;
    for (const SVxHumanDetectionModel& model : *s_slots) {
        if (model.features)
            models.push_back(model);
    }
    return models;
}
