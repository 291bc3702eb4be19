#pragma once

class IVxEffectSettings;
class IVxVideoFrame;

// What an effect multiplies a colour of its own by so that its white matches the SDR white of a
// half-float output: the settings' SDR-to-HDR gain there when it exceeds 1, else 1.
float VxSdrWhiteGain(IVxVideoFrame* output, IVxEffectSettings* settings);
