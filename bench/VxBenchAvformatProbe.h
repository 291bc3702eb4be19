#pragma once

#include <string>
#include <vector>

// The peer of the media probes: libavformat opening each file and reading its stream information
// (avformat_open_input, avformat_find_stream_info), one after the other. False when a file could
// not be opened.
bool benchProbeWithAvformat(const std::vector<std::string>& files);
