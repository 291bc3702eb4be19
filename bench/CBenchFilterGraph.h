#pragma once

#include <string>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
}

struct AVFilterContext;
struct AVFilterGraph;

// An FFmpeg libavfilter graph fed the same frames on every run: one buffer source per input, named
// "in0", "in1" ... in the description, and one buffer sink. The sources keep the caller's frames,
// so a run times the filters alone (no copies in, the output handed back by reference).
class CBenchFilterGraph {
public:
    // Frames of one pixel format and size; threads are the graph's slice threads.
    CBenchFilterGraph(const std::string& description, const std::vector<AVFrame*>& inputs, int threads);
    ~CBenchFilterGraph();
    CBenchFilterGraph(const CBenchFilterGraph&) = delete;
    CBenchFilterGraph& operator=(const CBenchFilterGraph&) = delete;

    // Empty when the graph was built; else what failed.
    const std::string& error() const { return m_error; }
    // Pushes every input once and takes the next picture of the graph; null when it holds the
    // picture back (filters that join inputs may wait for later frames) or on failure (error()).
    const AVFrame* run();

private:
    bool fail(const std::string& what, int code);

    std::vector<AVFrame*> m_inputs;
    AVFilterGraph* m_graph = nullptr;
    std::vector<AVFilterContext*> m_sources;
    AVFilterContext* m_sink = nullptr;
    AVFrame* m_output = nullptr;
    std::int64_t m_pts = 0;
    std::string m_error;
};
