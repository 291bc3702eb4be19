/*
 * Assembles the effect definitions of one registry, first from constant tables and then from
 * plug-ins. For each index the constructor has the table entry found, a definition created and its
 * rows declared, and RegisterEffectDef then takes ownership and indexes it by name. The first
 * definition of a name wins, so the registration order decides clashes.
 */
#include "CVxStoryboardParamRegistry.h"

#include "CVxMessageLogger.h"
#include "IVxStoryboardPluginFilterDefs.h"
#include "VxBuiltinEffectTable_p.h"
#include "VxStringHash.h"

namespace {

constexpr int kBuiltinIndexCount = 87;

// After the track effects (2D) or the scene objects and geometries (3D).
constexpr int kSharedRegistrationOrder[] = { 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 33,
    32, 34, 35, 36, 37, 38, 39, 80, 40, 43, 44, 45, 46, 47, 41, 42, 78, 48, 49, 50, 51, 52, 53, 54, 55, 72, 56, 57, 58,
    59, 60, 61, 79, 62, 66, 67, 68, 85, 70, 77, 71, 73, 74, 81, 75, 76, 82, 83, 84, 86 };

// The list is a copy, but the returned pointer goes into the table behind it and so outlives the
// loop.
const SVxBuiltinEffect* findBuiltinEffect(int index)
{
    for (const SVxBuiltinEffectList list :
        { VxBuiltinTrackEffects(), VxBuiltinFilterEffects(), VxBuiltinSceneEffects() }) {
        for (int i = 0; i < list.count; ++i) {
            if (list.entries[i].index == index)
                return &list.entries[i];
        }
    }
    return nullptr;
}

// The kind decides how values is read: { 5, 0, 1000, 0 } as a Float means default 5 in 0 to 1000.
void declare(CVxStoryboardEffectDef& def, const SVxBuiltinParam& param)
{
    const CVxString name = CVxString::fromLatin1(param.name);
    const double* v = param.values;
    switch (param.kind) {
    case SVxBuiltinParam::Float:
        def.DeclareFloatParam(name, v[0], v[1], v[2]);
        return;
    case SVxBuiltinParam::Boolean:
        def.DeclareBooleanParam(name, v[0] != 0);
        return;
    case SVxBuiltinParam::Color:
        def.DeclareColorParam(name, { float(v[0]), float(v[1]), float(v[2]), float(v[3]) });
        return;
    case SVxBuiltinParam::String:
        def.DeclareStringParam(name, param.stringKind, CVxString::fromLatin1(param.defaultText));
        return;
    case SVxBuiltinParam::Object:
        def.DeclareObjectParam(name, nullptr, param.parser);
        return;
    }
}

} // namespace

CVxStoryboardParamRegistry::CVxStoryboardParamRegistry(bool for3D)
    : m_for3D(for3D)
{
    // 2D takes indices 0 to 2 and 3D takes 3 to 13; the shared order covers indices from 14 up.
    const int first = for3D ? 3 : 0;
    const int end = for3D ? 14 : 3;
    for (int index = first; index < end; ++index)
        RegisterBuiltinEffectDef(index);
    for (const int index : kSharedRegistrationOrder)
        RegisterBuiltinEffectDef(index);
    // Plug-ins come last, so a built-in definition keeps its name against a plug-in's.
    if (IVxStoryboardPluginFilterDefs* plugins = VxStoryboardPluginFilterDefs())
        plugins->AddPluginFilterDefs(*this);
}

CVxStoryboardParamRegistry::~CVxStoryboardParamRegistry() = default;

const CVxStoryboardEffectDef* CVxStoryboardParamRegistry::FindEffectDef(const CVxString& name) const
{
    const auto found = m_effectIndex.find(name);
    return found == m_effectIndex.end() ? nullptr : found->second;
}

void CVxStoryboardParamRegistry::RegisterEffectDef(std::unique_ptr<CVxStoryboardEffectDef> def)
{
    if (!def || m_effectIndex.count(def->name()))
        return;
    // Indexing comes before the move, because afterwards def is null and def->name() would
    // dereference it. The raw pointer stays good when the vector grows, since only the owning
    // pointers move.
    m_effectIndex.emplace(def->name(), def.get());
    m_effectDefs.push_back(std::move(def));
}

void CVxStoryboardParamRegistry::RegisterBuiltinEffectDef(int index)
{
    RegisterEffectDef(CreateBuiltinEffectDef(index));
}

std::unique_ptr<CVxStoryboardEffectDef> CVxStoryboardParamRegistry::CreateBuiltinEffectDef(int index)
{
    if (index < 0 || index >= kBuiltinIndexCount)
        return nullptr;
    // An index in range may still have no entry; RegisterEffectDef ignores the null that results.
    const SVxBuiltinEffect* entry = findBuiltinEffect(index);
    if (!entry)
        return nullptr;
    auto def = std::make_unique<CVxStoryboardEffectDef>(
        entry->index, entry->category, CVxString::fromLatin1(entry->name), false);
    for (int i = 0; i < entry->paramCount; ++i)
        declare(*def, entry->params[i]);
    return def;
}
