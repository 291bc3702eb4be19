/*
 * Turns an effect name into an object by finding its row in the video or audio table and calling
 * the creator stored there. The create functions share one order of checks: null arguments, then
 * an unknown name, then an empty creator, so the result code tells these cases apart. Two further
 * tests on names use no table.
 */
#include "VxBuiltinEffects.h"

#include "CVxBuiltinEffectTable_p.h"

VxResult CreateBuiltinVideoEffectDescriptor(const char* name, IVxEffectDescriptor** out)
{
    if (!name || !out)
        return VxResultNullPointer;
    const SVxBuiltinVideoEffectRow* row = VxBuiltinVideoEffectTable().find(name);
    if (!row)
        return VxResultNotFound;
    // The two creators of a row are tested separately, each by the function that calls it.
    if (!row->descriptorCreator)
        return VxResultNotImplemented;
    return row->descriptorCreator(name, out);
}

VxResult CreateBuiltinVideoEffect(
    const char* name, IVxVideoEffectResourceManager* resourceManager, std::int32_t creationFlag, IVxVideoEffect** out)
{
    if (!name || !out)
        return VxResultNullPointer;
    const SVxBuiltinVideoEffectRow* row = VxBuiltinVideoEffectTable().find(name);
    if (!row)
        return VxResultNotFound;
    if (!row->effectCreator)
        return VxResultNotImplemented;
    // The mask drops the higher bits before the creator sees the flag: 0x1FF arrives as 0xFF and
    // 0x100 as 0.
    return row->effectCreator(name, resourceManager, creationFlag & 0xFF, out);
}

bool IsBuiltinVideoEffectUnfilled(const char* name)
{
    const SVxBuiltinVideoEffectRow* row = name ? VxBuiltinVideoEffectTable().find(name) : nullptr;
    // False also covers a null or unknown name, so it does not prove that the effect can be
    // created.
    return row && !row->effectCreator;
}

VxResult CreateBuiltinAudioEffectDescriptor(const char* name, IVxEffectDescriptor** out)
{
    if (!name || !out)
        return VxResultNullPointer;
    const SVxBuiltinAudioEffectRow* row = VxBuiltinAudioEffectTable().find(name);
    if (!row)
        return VxResultNotFound;
    if (!row->descriptorCreator)
        return VxResultNotImplemented;
    return row->descriptorCreator(name, out);
}

VxResult CreateBuiltinAudioEffect(const char* name, IVxAudioSamplesAllocator* allocator, IVxAudioEffect** out)
{
    if (!name || !allocator || !out)
        return VxResultNullPointer;
    const SVxBuiltinAudioEffectRow* row = VxBuiltinAudioEffectTable().find(name);
    if (!row)
        return VxResultNotFound;
    if (!row->effectCreator)
        return VxResultNotImplemented;
    return row->effectCreator(name, allocator, out);
}

bool IsSpecialEffectName(const CVxByteArray& name)
{
    // Two of these names have no row in the video table, so a match does not mean that a lookup
    // would succeed.
    static const char* const kSpecialNames[] = { "ar scene", "face unity", "sense time", "custom gpu", "segmentation",
        "segmentation background fill", "graph renderer" };
    for (const char* special : kSpecialNames) {
        if (name == special)
            return true;
    }
    return false;
}

bool IsArSceneEffectName(const CVxByteArray& name)
{
    return name == "ar scene";
}
