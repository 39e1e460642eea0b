/*
 * Sums the active channels into interleaved float output, in blocks of at most blockFrames.
 * Control calls and mix share one mutex, so a slot changes between mix calls and not in the middle
 * of one. play arms a slot; mix cuts the request into blocks, mixBlock visits the active slots,
 * and mixSlot fetches their frames and adds them through add at the slot's gain. Callbacks of
 * slots that end are collected in ended_ and run at the end of mix. streamChannel_ names the slot
 * the one stream plays on and is cleared wherever that slot stops.
 */
#include "Platform/Audio/AudioMixer.hpp"

#include "Platform/Audio/DecodedClip.hpp"
#include "Platform/Audio/StreamedClip.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

AudioMixer::AudioMixer(MixFormat format)
    : format_(format), slots_(initialChannels),
      streamBlock_(blockFrames * static_cast<std::size_t>(format.channels)) {
    // A slot can end at most once per mix call, since nothing can restart it while the lock is
    // held. Room for one callback per slot therefore keeps push_back from allocating on the mixing
    // thread.
    ended_.reserve(slots_.size());
}

int AudioMixer::channelCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(slots_.size());
}

bool AudioMixer::streaming() const {
    std::lock_guard lock(mutex_);
    return streamChannel_ >= 0;
}

// Reads slots_, so the caller holds the lock. -1 fails the test too, which lets play pass
// streamChannel_ without first asking whether a stream is on.
bool AudioMixer::valid(int channel) const {
    return channel >= 0 && channel < static_cast<int>(slots_.size());
}

int AudioMixer::acquireChannel() {
    std::lock_guard lock(mutex_);
    for (std::size_t index = 0; index < slots_.size(); ++index) {
        if (!slots_[index].reserved) {
            slots_[index].reserved = true;
            return static_cast<int>(index);
        }
    }
    // Every channel is held: double them.
    const std::size_t first = slots_.size();
    // Growing may move the slots, so they are kept by index and not by address between calls. With
    // 16 channels held, the next request gets index 16 and the count becomes 32.
    slots_.resize(std::max<std::size_t>(first * 2, initialChannels));
    ended_.reserve(slots_.size());
    slots_[first].reserved = true;
    return static_cast<int>(first);
}

void AudioMixer::releaseChannel(int channel) {
    std::shared_ptr<AudioClip> clip;
    {
        std::lock_guard lock(mutex_);
        if (!valid(channel)) {
            return;
        }
        auto& slot = slots_[static_cast<std::size_t>(channel)];
        stopLocked(slot, channel);
        slot.reserved = false;
        clip = std::move(slot.clip);
        // Both raw pointers look into the clip just moved out, so they must go with it.
        slot.decoded = nullptr;
        slot.streamed = nullptr;
    }
    // A clip freed here closes its file or frees its samples, which the lock need not wait for.
}

// Leaves the clip in its slot: after a halt it stays alive until the next play or release.
void AudioMixer::stopLocked(Slot& slot, int channel) {
    slot.active = false;
    slot.paused = false;
    slot.finished = nullptr;
    if (streamChannel_ == channel) {
        streamChannel_ = -1;
    }
}

bool AudioMixer::play(int channel, std::shared_ptr<AudioClip> clip, int loops,
                      AudioEngine::Finished finished) {
    const auto* decoded = dynamic_cast<const DecodedClip*>(clip.get());
    auto* streamed = dynamic_cast<StreamedClip*>(clip.get());
    // Decoded samples are added without conversion, so their format must equal the mixer's. A null
    // clip fails both casts and is refused here as well.
    if (decoded ? decoded->format() != format_ || decoded->frames() == 0 : !streamed) {
        return false;
    }
    // Declared before the lock and so destroyed after it: if the slot was the last owner of the
    // replaced clip, it is freed with the mutex already released.
    std::shared_ptr<AudioClip> previous;
    std::lock_guard lock(mutex_);
    if (!valid(channel)) {
        return false;
    }
    auto& slot = slots_[static_cast<std::size_t>(channel)];
    // The channel stops before the stream's rewind can fail, so a refused stream leaves it silent
    // and without a callback.
    stopLocked(slot, channel);
    if (streamed) {
        // One stream at a time: the one playing stops, and never reports an end.
        if (valid(streamChannel_)) {
            stopLocked(slots_[static_cast<std::size_t>(streamChannel_)], streamChannel_);
        }
        if (!streamed->rewind()) {
            return false;
        }
        streamChannel_ = channel;
    }
    previous = std::exchange(slot.clip, std::move(clip));
    slot.decoded = decoded;
    slot.streamed = streamed;
    slot.position = 0;
    slot.loopsLeft = std::max(loops, -1);
    // Gain starts equal to the volume, so the first block has no ramp and the clip's attack is not
    // softened.
    slot.gain = slot.volume;
    slot.finished = std::move(finished);
    slot.active = true;
    return true;
}

void AudioMixer::pause(int channel) {
    std::lock_guard lock(mutex_);
    if (valid(channel) && slots_[static_cast<std::size_t>(channel)].active) {
        slots_[static_cast<std::size_t>(channel)].paused = true;
    }
}

void AudioMixer::resume(int channel) {
    std::lock_guard lock(mutex_);
    if (!valid(channel)) {
        return;
    }
    auto& slot = slots_[static_cast<std::size_t>(channel)];
    // Only a slot that was really paused ramps up from silence; without this test, resuming a
    // playing channel would make it dip to zero.
    if (slot.active && slot.paused) {
        slot.paused = false;
        slot.gain = 0.0f;
    }
}

void AudioMixer::halt(int channel) {
    std::lock_guard lock(mutex_);
    if (valid(channel)) {
        stopLocked(slots_[static_cast<std::size_t>(channel)], channel);
    }
}

void AudioMixer::setVolume(int channel, float volume) {
    std::lock_guard lock(mutex_);
    if (!valid(channel)) {
        return;
    }
    auto& slot = slots_[static_cast<std::size_t>(channel)];
    // std::clamp would let a NaN through, and it would then spread into the summed output.
    slot.volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    // A slot that is not being mixed has no sound to ramp, so it takes the volume at once. A
    // playing one keeps its old gain for the next block to start from.
    if (!slot.active || slot.paused) {
        slot.gain = slot.volume;
    }
}

void AudioMixer::mix(float* out, std::size_t frames) {
    std::lock_guard lock(mutex_);
    for (std::size_t done = 0; done < frames; done += blockFrames) {
        // A request for 2500 frames becomes blocks of 1024, 1024 and 452. The limit matters
        // because streamBlock_ holds just one block.
        mixBlock(out + done * static_cast<std::size_t>(format_.channels),
                 std::min(blockFrames, frames - done));
    }
    for (auto& finished : ended_) {
        if (finished) {
            finished();
        }
    }
    ended_.clear();
}

void AudioMixer::mixBlock(float* out, std::size_t frames) {
    const std::size_t samples = frames * static_cast<std::size_t>(format_.channels);
    std::fill(out, out + samples, 0.0f);
    for (std::size_t index = 0; index < slots_.size(); ++index) {
        auto& slot = slots_[index];
        if (!slot.active || slot.paused) {
            continue;
        }
        const bool goesOn = mixSlot(slot, out, frames);
        // A ramp spans exactly one block, so the gain has arrived by now. Copying the volume makes
        // the two exactly equal, which add tests for.
        slot.gain = slot.volume;
        if (!goesOn) {
            slot.active = false;
            if (streamChannel_ == static_cast<int>(index)) {
                streamChannel_ = -1;
            }
            ended_.push_back(std::exchange(slot.finished, nullptr));
        }
    }
    // Limiting waits until all slots are added: 0.8 + 0.8 - 0.7 gives 0.9, while limiting after
    // each slot would give 0.3.
    for (std::size_t sample = 0; sample < samples; ++sample) {
        out[sample] = std::clamp(out[sample], -1.0f, 1.0f);
    }
}

// Keeps filling the block across the end of a pass, so loops join without a gap. A 600-frame clip
// with one extra pass gives a 1024-frame block 600 frames, starts over and gives 424 more; the
// next block gets the last 176 and returns false.
bool AudioMixer::mixSlot(Slot& slot, float* out, std::size_t frames) {
    const auto channels = static_cast<std::size_t>(format_.channels);
    std::size_t done = 0;
    while (done < frames) {
        const std::size_t wanted = frames - done;
        std::size_t got = 0;
        bool passEnded = false;
        if (slot.decoded) {
            got = std::min(wanted, slot.decoded->frames() - slot.position);
            add(out + done * channels, slot.decoded->frame(slot.position), got, done, frames, slot);
            passEnded = slot.position + got == slot.decoded->frames();
        } else {
            got = slot.streamed->pull(streamBlock_.data(), wanted);
            add(out + done * channels, streamBlock_.data(), got, done, frames, slot);
            // A stream shows its end only by giving less than asked. If its last frames exactly
            // fill a block, the end is noticed in the next one.
            passEnded = got < wanted;
        }
        slot.position += got;
        done += got;
        if (!passEnded) {
            continue;
        }
        // A pass that gave no sound at all would loop forever without moving on.
        const bool again =
            slot.loopsLeft != 0 && slot.position > 0 && (!slot.streamed || slot.streamed->rewind());
        if (!again) {
            return false;
        }
        // -1 is not counted down, so an endless loop stays endless.
        if (slot.loopsLeft > 0) {
            --slot.loopsLeft;
        }
        slot.position = 0;
    }
    return true;
}

void AudioMixer::add(float* out, const float* source, std::size_t count, std::size_t first, std::size_t total,
                     const Slot& slot) const {
    const auto channels = static_cast<std::size_t>(format_.channels);
    if (slot.gain == slot.volume) {
        const float gain = slot.gain;
        for (std::size_t sample = 0; sample < count * channels; ++sample) {
            out[sample] += source[sample] * gain;
        }
        return;
    }
    // From gain 0 to volume 1 over 1024 frames, the first frame gets 1/1024 and the last gets 1.
    // Counting from `first` keeps the ramp continuous when a loop splits the block into several
    // calls.
    const float step = (slot.volume - slot.gain) / static_cast<float>(total);
    for (std::size_t frame = 0; frame < count; ++frame) {
        const float gain = slot.gain + step * static_cast<float>(first + frame + 1);
        for (std::size_t channel = 0; channel < channels; ++channel) {
            out[frame * channels + channel] += source[frame * channels + channel] * gain;
        }
    }
}

} // namespace platform
