/*
 * Forwards each registration to its table while static objects are built; the result of fill is
 * dropped because a constructor cannot return it and fill has already logged the error.
 */
#include "CVxBuiltinEffectRegistration.h"

#include "CVxBuiltinEffectTable_p.h"

CVxBuiltinVideoEffectRegistration::CVxBuiltinVideoEffectRegistration(
    const char* name, VxEffectDescriptorCreator descriptorCreator, VxVideoEffectCreator effectCreator)
{
    VxBuiltinVideoEffectTable().fill(name, descriptorCreator, effectCreator);
}

CVxBuiltinAudioEffectRegistration::CVxBuiltinAudioEffectRegistration(
    const char* name, VxEffectDescriptorCreator descriptorCreator, VxAudioEffectCreator effectCreator)
{
    VxBuiltinAudioEffectTable().fill(name, descriptorCreator, effectCreator);
}
