#pragma once

class CVxAppFxInstance;
class CVxByteArray;
class CVxXmlStreamWriter;

// The "fxParams" element of an effect instance as templates carry it: keyframed parameters, the
// values that differ from their defaults (strings always; file paths as their file names,
// resource folders empty), the mask, particle emitter paths and expression variables. A packaged
// effect writes only its keyframed intensity and what follows; basic writes only the keyframed
// parameters. Nothing is written for a null instance or one with nothing to write. Numbers are
// C-locale text. GUI thread.
void VxWriteTemplateFxParams(CVxXmlStreamWriter& writer, CVxAppFxInstance* instance, bool packaged, bool basic);

// The "paramKeyframe" element of one parameter; nothing for a null instance or a parameter
// without keyframes.
void VxWriteTemplateParamKeyframes(CVxXmlStreamWriter& writer, CVxAppFxInstance* instance, const CVxByteArray& name);
