#pragma once

#include "CVxByteArray.h"
#include "VxResult.h"

#include <cstdint>

class IVxAudioEffect;
class IVxAudioSamplesAllocator;
class IVxEffectDescriptor;
class IVxVideoEffect;
class IVxVideoEffectResourceManager;

// The built-in effects by internal name: 120 video and 11 audio rows in fixed order, each filled with
// its pair of creators before main by its own effect's start-up registration
// (CVxBuiltinEffectRegistration.h). The rows never change after start-up, so lookups take no lock.

using VxEffectDescriptorCreator = VxResult (*)(const char* name, IVxEffectDescriptor** out);
using VxVideoEffectCreator = VxResult (*)(
    const char* name, IVxVideoEffectResourceManager* resourceManager, std::int32_t creationFlag, IVxVideoEffect** out);
using VxAudioEffectCreator = VxResult (*)(const char* name, IVxAudioSamplesAllocator* allocator, IVxAudioEffect** out);

// A new descriptor of the named effect with one reference. VxResultNullPointer for a null name or
// out, VxResultNotFound for a name no row has (out untouched), VxResultNotImplemented for a row
// that nothing filled; otherwise the creator's result.
VxResult CreateBuiltinVideoEffectDescriptor(const char* name, IVxEffectDescriptor** out);
// A new effect bound to the resource manager; the creation flag is reduced to its low byte.
VxResult CreateBuiltinVideoEffect(
    const char* name, IVxVideoEffectResourceManager* resourceManager, std::int32_t creationFlag, IVxVideoEffect** out);
// A row of the name whose effect creator nothing filled yet: what such an effect would do is missing,
// which is not a failure of the effects that list it as a sub-effect.
bool IsBuiltinVideoEffectUnfilled(const char* name);
VxResult CreateBuiltinAudioEffectDescriptor(const char* name, IVxEffectDescriptor** out);
// A null allocator is refused with VxResultNullPointer.
VxResult CreateBuiltinAudioEffect(const char* name, IVxAudioSamplesAllocator* allocator, IVxAudioEffect** out);

// Effects that the engine's graph treats apart: "ar scene", "face unity", "sense time", "custom gpu",
// "segmentation", "segmentation background fill" and "graph renderer", in exact bytes.
bool IsSpecialEffectName(const CVxByteArray& name);
bool IsArSceneEffectName(const CVxByteArray& name);
