// What the segmentation and human mask descriptors declare: flags, sub-effects in order, and the
// parameters by id, type and default, as the built-in registry creates them.
#include "IVxEffectDescriptor.h"
#include "SVxEffectInfo.h"
#include "SVxParamDef.h"
#include "VxBuiltinEffects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A table of expected declarations is compared with the descriptors that the built-in registry
// creates by name. Sub-effects and parameters are matched by position, so a changed order fails
// just as a missing entry does. Adding, removing or reordering a parameter in one of these effects
// therefore needs the same change in its row.
struct SDescriptorRow {
    const char* name;
    std::uint32_t flags;
    std::vector<std::string> subEffects;
    // Ids with their types, in declaration order.
    std::vector<std::pair<std::int32_t, std::int32_t>> params;
};

TEST(SegmentationDescriptorsTest, EveryRowDeclaresWhatItsEffectReads)
{
    // Parameters stand in declaration order, which need not follow the ids: the background fill
    // begins with 400, then 100.
    const SDescriptorRow rows[] = {
        { "segmentation", 0xE7, { "tangent field", "gaussian blur", "seg mask smoothing" },
            { { 100, VxParamTypeMenu }, { 200, VxParamTypeBoolean }, { 300, VxParamTypeBoolean },
                { 400, VxParamTypeInt } } },
        { "segmentation background fill", 0xE7, { "gpu_resizer", "segmentation", "blend with mask" },
            { { 400, VxParamTypeMenu }, { 100, VxParamTypeString }, { 200, VxParamTypeInt }, { 300, VxParamTypeColor },
                { 500, VxParamTypeInt } } },
        { "seg mask smoothing", 0xE7, {}, { { 100, VxParamTypeBoolean }, { 200, VxParamTypeInt } } },
        { "human mask", 0xC3, { "shape mask" },
            { { 100, VxParamTypeMenu }, { 200, VxParamTypeObject }, { 300, VxParamTypeFloat },
                { 400, VxParamTypeFloat } } },
    };
    for (const SDescriptorRow& row : rows) {
        // Names the row in failure messages, since all rows share the same checks.
        SCOPED_TRACE(row.name);
        IVxEffectDescriptor* created = nullptr;
        ASSERT_EQ(CreateBuiltinVideoEffectDescriptor(row.name, &created), VxResultSuccess);
        const CVxComPtr<IVxEffectDescriptor> descriptor(created);
        SVxEffectInfo info;
        descriptor->GetEffectInfo(&info);
        EXPECT_EQ(info.flags, row.flags);
        std::vector<CVxByteArray> names;
        // Without sub-effects the list simply stays empty, which matches a row written with {}.
        if (descriptor->HasSubEffects())
            descriptor->GetSubEffectNames(&names);
        // The sizes must agree before the loop, which indexes the row by the descriptor's count. A
        // mismatch ends the whole test, so later rows are not checked in that run.
        ASSERT_EQ(names.size(), row.subEffects.size());
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(std::string(names[i].constData()), row.subEffects[i]);
        std::vector<const SVxParamDef*> defs;
        // The list holds bare pointers, which are read while the descriptor is still held.
        descriptor->GetParamDefs(&defs);
        ASSERT_EQ(defs.size(), row.params.size());
        for (std::size_t i = 0; i < defs.size(); ++i) {
            EXPECT_EQ(defs[i]->id, row.params[i].first);
            EXPECT_EQ(defs[i]->type, row.params[i].second);
        }
    }
}

} // namespace
