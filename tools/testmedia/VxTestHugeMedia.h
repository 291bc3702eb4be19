#pragma once

#include <string>

// Files whose headers declare absurd sizes, made by hand as a disk fault, another program or an
// attacker makes them, and a large picture that is real. Each answers false (with a line on
// standard error) when it cannot write the file.

// A PNG whose header declares width x height pixels of the bit depth and colour type (0 grey, 2
// RGB, 3 palette, 4 grey with alpha, 6 RGBA), its image data zeros: every row (deflated, a
// 60000 x 60000 one-bit grey picture takes 437 KB) or only the first few, cut off as a file that
// ends early.
bool VxWriteDeclaredPng(const std::string& path, int width, int height, int bitDepth, int colourType, bool allRows);
// An 8-bit RGB PNG of width x height that is whole: bands of colour from top to bottom (red, green,
// blue, white, repeated), written row by row, so that no picture of its size is ever held.
bool VxWriteBandedPng(const std::string& path, int width, int height);
// A baseline JPEG of 16 x 16 pixels whose frame header then declares width x height.
bool VxWriteDeclaredJpeg(const std::string& path, int width, int height);
// A GIF of one frame of a single pixel on a logical screen of width x height.
bool VxWriteDeclaredGif(const std::string& path, int width, int height);
// An H.264 MP4 of 320 x 240 frames whose sample description and track header declare width x
// height.
bool VxWriteDeclaredVideo(const std::string& path, int width, int height);
