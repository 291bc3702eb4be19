#pragma once

#include <string>

// Media files made at test time for clips: a PNG still, a 16-bit PCM WAV of silence and a small
// H.264 video (25 fps, with an AAC track on request), in a folder that lives as long as the object.
class CProjTestMedia {
public:
    CProjTestMedia();
    ~CProjTestMedia();

    std::string still(int width, int height);
    std::string wav(int durationMs, int sampleRate = 48000, int channels = 2);
    std::string video(int frameCount, bool withAudio);
    std::string folder() const { return m_folder; }

private:
    std::string m_folder;
    int m_next = 0;
};
