#pragma once

// The number of processors the system has (at least 1), for sizing thread pools and runners.
unsigned VxGetProcessorCount();

// Process-wide overrides of the codecs' thread counts. A value of 0 or less means no override: the
// decoder or encoder chooses its own count. Nothing in the program sets them, so both answer 0.
int VxGetDecoderThreadCount();
int VxGetEncoderThreadCount();
