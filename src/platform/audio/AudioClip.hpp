#pragma once
// A sound loaded by resource name: the file's bytes (WAV or OGG) and, for WAV, its length.
#include <memory>
#include <string>

class AudioClip {
public:
    AudioClip(std::string name, std::string bytes);

    // The resource name ("BloodSfx").
    const std::string& name() const { return name_; }
    // The encoded file, decoded by the backend that plays it.
    const std::string& bytes() const { return *bytes_; }
    // The same bytes, shared: a sound played straight from the file keeps them alive.
    const std::shared_ptr<const std::string>& sharedBytes() const { return bytes_; }
    // Seconds of sound; 0 when the file's header does not say (OGG).
    float length() const { return length_; }

    // The length of a PCM WAV file from its header, or a negative value when it is not one.
    static float WavLength(const std::string& bytes);

private:
    std::string name_;
    std::shared_ptr<const std::string> bytes_;
    float length_ = 0;
};
