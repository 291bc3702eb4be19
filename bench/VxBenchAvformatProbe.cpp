/*
 * Opens, inspects and closes the files one by one with libavformat, giving up at the first that
 * will not open.
 */
#include "VxBenchAvformatProbe.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <libavformat/avformat.h>
}

bool benchProbeWithAvformat(const std::vector<std::string>& files)
{
    for (const std::string& file : files) {
        AVFormatContext* format = nullptr;
        // A failed open frees the context itself, so there is nothing to close on this path.
        if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) != 0)
            return false;
        avformat_find_stream_info(format, nullptr);
        // Uses a result of the probe, so that the compiler must keep it.
        benchmark::DoNotOptimize(format->duration);
        avformat_close_input(&format);
    }
    return true;
}
