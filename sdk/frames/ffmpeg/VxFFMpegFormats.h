#pragma once

// Between the SDK's pixel and sample format codes and FFmpeg's. FFmpeg's codes are passed as int so
// that callers need not include FFmpeg; a code without a counterpart maps to -1.

// The FFmpeg pixel format of an SDK pixel format (VxPixelFormat); -1 for the texture formats.
int VxPixelFormatToAV(int pixelFormat);
// The SDK pixel format of an FFmpeg one; the full-range YUVJ420P and YUVJ422P map to their YUV form.
int VxPixelFormatFromAV(int avPixelFormat);
// The FFmpeg sample format of an SDK sample format (VxSampleFormat); both are numbered alike.
int VxSampleFormatToAV(int sampleFormat);
