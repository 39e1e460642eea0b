/*
 * Decodes sound through libsndfile, whose input calls are routed to a Source: an owned byte string
 * or an open disk file. Both open functions build a Source and hand it to openSource, which opens
 * the decoder, checks the format and returns either a SoundFile or an error text. From then on
 * read and rewind drive the decoder, which calls back into the Source for its bytes. The Source
 * must therefore outlive the decoder handle.
 */
#include "Platform/Audio/SoundFile.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

namespace platform {

// What libsndfile reads through: a file on disk or bytes in memory.
class SoundFile::Source {
public:
    virtual ~Source() = default;
    virtual sf_count_t length() = 0;
    virtual sf_count_t seek(sf_count_t offset, int whence) = 0;
    virtual sf_count_t read(void* into, sf_count_t count) = 0;
    virtual sf_count_t tell() = 0;
};

namespace {

class SoundFileBytes final : public SoundFile::Source {
public:
    explicit SoundFileBytes(std::string bytes) : bytes_(std::move(bytes)) {}

    sf_count_t length() override { return static_cast<sf_count_t>(bytes_.size()); }
    // Refusal leaves the position as it was. A target past the end is accepted: with 100 bytes,
    // position 80 and SEEK_CUR by 50 gives 130.
    sf_count_t seek(sf_count_t offset, int whence) override {
        const sf_count_t base = whence == SEEK_CUR ? position_ : whence == SEEK_END ? length() : 0;
        const sf_count_t target = base + offset;
        if (offset > length() || offset < -length() || target < 0) {
            return -1;
        }
        position_ = target;
        return position_;
    }
    sf_count_t read(void* into, sf_count_t count) override {
        // Negative once a seek has gone past the end, so it is raised to 0 and the read returns
        // nothing: length 100 at position 130 gives -30, then 0.
        const sf_count_t left = std::max<sf_count_t>(0, length() - position_);
        const sf_count_t taken = std::clamp<sf_count_t>(count, 0, left);
        std::memcpy(into, bytes_.data() + position_, static_cast<std::size_t>(taken));
        position_ += taken;
        return taken;
    }
    sf_count_t tell() override { return position_; }

private:
    std::string bytes_;
    sf_count_t position_ = 0;
};

class SoundFileOnDisk final : public SoundFile::Source {
public:
    // Takes ownership of the open file, which the destructor closes. The length is measured once
    // here, so later growth of the file goes unnoticed; a failed ftello (-1) counts as 0.
    explicit SoundFileOnDisk(std::FILE* file) : file_(file) {
        std::fseek(file_, 0, SEEK_END);
        length_ = std::max<sf_count_t>(0, ftello(file_));
        std::fseek(file_, 0, SEEK_SET);
    }
    ~SoundFileOnDisk() override { std::fclose(file_); }
    SoundFileOnDisk(const SoundFileOnDisk&) = delete;
    SoundFileOnDisk& operator=(const SoundFileOnDisk&) = delete;

    sf_count_t length() override { return length_; }
    sf_count_t seek(sf_count_t offset, int whence) override {
        // fseeko reports only success or failure, while libsndfile wants the resulting offset,
        // hence the ftello.
        return fseeko(file_, offset, whence) == 0 ? ftello(file_) : -1;
    }
    sf_count_t read(void* into, sf_count_t count) override {
        return count > 0
                   ? static_cast<sf_count_t>(std::fread(into, 1, static_cast<std::size_t>(count), file_))
                   : 0;
    }
    sf_count_t tell() override { return ftello(file_); }

private:
    std::FILE* file_;
    sf_count_t length_ = 0;
};

SoundFile::Source& soundSource(void* user) {
    return *static_cast<SoundFile::Source*>(user);
}

// The lambdas capture nothing, so they convert to the plain C function pointers libsndfile takes;
// the Source travels in the user pointer instead.
SF_VIRTUAL_IO soundSourceIo() {
    SF_VIRTUAL_IO io{};
    io.get_filelen = [](void* user) { return soundSource(user).length(); };
    io.seek = [](sf_count_t offset, int whence, void* user) {
        return soundSource(user).seek(offset, whence);
    };
    io.read = [](void* into, sf_count_t count, void* user) { return soundSource(user).read(into, count); };
    io.write = [](const void*, sf_count_t, void*) -> sf_count_t { return 0; };
    io.tell = [](void* user) { return soundSource(user).tell(); };
    return io;
}

} // namespace

SoundFile::Opened SoundFile::open(const std::filesystem::path& path) {
    std::error_code error;
    // Directories, pipes and paths whose status cannot be read end here too, with the same
    // message. The error_code overload keeps a failed lookup from throwing.
    if (!std::filesystem::is_regular_file(path, error)) {
        return {nullptr, "no such file"};
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return {nullptr, std::string("cannot read: ") + std::strerror(errno)};
    }
    return openSource(std::make_unique<SoundFileOnDisk>(file));
}

SoundFile::Opened SoundFile::openBytes(std::string bytes) {
    return openSource(std::make_unique<SoundFileBytes>(std::move(bytes)));
}

SoundFile::Opened SoundFile::openSource(std::unique_ptr<Source> source) {
    // A local is enough, since libsndfile copies the callback table. The Source pointer is kept,
    // and stays valid when ownership moves later because the object itself does not move.
    SF_VIRTUAL_IO io = soundSourceIo();
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, source.get());
    if (!file) {
        // There is no handle after a failed open; passing null asks for the error of the latest
        // failed open.
        return {nullptr, std::string("cannot decode: ") + sf_strerror(nullptr)};
    }
    // Closes the decoder while `source` is still alive, as the parameter outlasts this call.
    const auto refuse = [file](const std::string& why) {
        sf_close(file);
        return Opened{nullptr, "cannot decode: " + why};
    };
    if (info.channels < 1 || info.channels > maxChannels) {
        return refuse(std::to_string(info.channels) + " channels (at most " + std::to_string(maxChannels) +
                      ")");
    }
    if (info.samplerate < minSampleRate || info.samplerate > maxSampleRate) {
        return refuse("a sample rate of " + std::to_string(info.samplerate) + " Hz");
    }
    // Integer samples come out scaled to -1…1, as the mixer expects.
    sf_command(file, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    // A count of zero or less, or SF_COUNT_MAX, is stored as 0, meaning unknown.
    const std::int64_t frames = info.frames > 0 && info.frames < SF_COUNT_MAX ? info.frames : 0;
    return {std::unique_ptr<SoundFile>(
                new SoundFile(std::move(source), file, Format{info.channels, info.samplerate, frames})),
            {}};
}

SoundFile::SoundFile(std::unique_ptr<Source> source, SNDFILE* file, Format format)
    : source_(std::move(source)), file_(file), format_(format) {}

SoundFile::~SoundFile() {
    // Runs before the members are destroyed, so source_ is still there if closing calls back into
    // it.
    sf_close(file_);
}

std::size_t SoundFile::read(float* out, std::size_t frames) {
    // Counts frames, not samples, so `out` needs room for frames times channels: 1024 stereo
    // frames fill 2048 floats.
    const sf_count_t got = sf_readf_float(file_, out, static_cast<sf_count_t>(frames));
    if (got <= 0) {
        return 0;
    }
    const auto count = static_cast<std::size_t>(got);
    // A float file may hold anything: a NaN, an infinity or a huge value would poison the resampler and
    // the whole mix. Louder than full scale would clip at the output anyway.
    std::for_each(out, out + count * static_cast<std::size_t>(format_.channels), [](float& sample) {
        sample = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    });
    return count;
}

bool SoundFile::rewind() {
    return sf_seek(file_, 0, SEEK_SET) == 0;
}

} // namespace platform
