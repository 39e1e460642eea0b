// A sound file opened for decoding (WAV, MP3, FLAC, Ogg... through libsndfile), read as float frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

typedef struct sf_private_tag SNDFILE;

namespace platform {

class SoundFile {
public:
    struct Format {
        int channels = 0;
        int sampleRate = 0;
        // Frames in one pass as the file tells; 0 when it does not know.
        std::int64_t frames = 0;
        bool operator==(const Format&) const = default;
    };

    struct Opened {
        std::unique_ptr<SoundFile> file;
        // Why there is no file: "no such file", "cannot read: …" or "cannot decode: …".
        std::string error;
    };

    // Files are untrusted: formats outside these bounds are refused rather than handed to the mixer.
    static constexpr int maxChannels = 8;
    static constexpr int minSampleRate = 1000;
    static constexpr int maxSampleRate = 384000;

    static Opened open(const std::filesystem::path& path);
    // The bytes themselves as the file.
    static Opened openBytes(std::string bytes);

    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    const Format& format() const { return format_; }

    // Up to `frames` interleaved frames in the file's own channels, each sample within -1…1; fewer only at
    // the end of the file or when the rest cannot be decoded.
    std::size_t read(float* out, std::size_t frames);
    // Back to the first frame; false when the file cannot seek.
    bool rewind();

    class Source;

private:
    static Opened openSource(std::unique_ptr<Source> source);
    SoundFile(std::unique_ptr<Source> source, SNDFILE* file, Format format);

    std::unique_ptr<Source> source_;
    SNDFILE* file_;
    Format format_;
};

} // namespace platform
