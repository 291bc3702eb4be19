#pragma once

#include "CPluxVideoEffectInstance.h"
#include "IVxEffectContext.h"

// The plug-in instance in a "plugin video fx" context, with a count for the caller; null for
// another effect's context or an empty one.
CVxRefPtr<CPluxVideoEffectInstance> VxPluginEffectInstanceOf(IVxEffectContext* context);
