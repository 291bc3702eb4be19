#pragma once

#include "VxBuiltinEffects.h"

// Fills the row of a built-in effect with its creators. Made as a namespace-scope constant in a file
// of the effect's own library that is linked as an object (so that the linker keeps it), it runs
// before main:
//
//     const CVxBuiltinVideoEffectRegistration kFastBlurRegistration("fast blur", createDescriptor, createEffect);
//
// The effect creator may be null while only the descriptor exists. A name no row has, or a creator
// that is already filled, is logged as an error and the row keeps what it had.
class CVxBuiltinVideoEffectRegistration {
public:
    CVxBuiltinVideoEffectRegistration(
        const char* name, VxEffectDescriptorCreator descriptorCreator, VxVideoEffectCreator effectCreator);
};

class CVxBuiltinAudioEffectRegistration {
public:
    CVxBuiltinAudioEffectRegistration(
        const char* name, VxEffectDescriptorCreator descriptorCreator, VxAudioEffectCreator effectCreator);
};
