#pragma once

#include <string>

// Media files made at test time for clips: a PNG still and a 16-bit PCM WAV of silence, in a folder
// that lives as long as the object.
class CProjTestMedia {
public:
    CProjTestMedia();
    ~CProjTestMedia();

    std::string still(int width, int height);
    std::string wav(int durationMs, int sampleRate = 48000, int channels = 2);
    std::string folder() const { return m_folder; }

private:
    std::string m_folder;
    int m_next = 0;
};
