#include "platform/sdl/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace eng {

OpenAlOutput::~OpenAlOutput() {
    if (!context_) return;
    alSourceStopv(kVoices, voices_);
    alDeleteSources(kVoices, voices_);
    for (const auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.buffer);
    if (!staleBuffers_.empty())
        alDeleteBuffers(static_cast<ALsizei>(staleBuffers_.size()), staleBuffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

bool OpenAlOutput::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Warning("no audio device could be opened; the game runs silently");
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        Log::Warning("the audio device gave no context; the game runs silently");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    device_ = device;
    context_ = context;
    alGenSources(kVoices, voices_);
    buffers_.reserve(256);
    sources_.reserve(256);
    return true;
}

unsigned OpenAlOutput::BufferFor(const AudioClip& clip) {
    Buffer& known = buffers_[&clip];
    if (known.buffer != 0 && known.serial == clip.serial()) return known.buffer;
    // A clip made again in place: its old buffer may still be sounding, so it goes later.
    if (known.buffer != 0) staleBuffers_.push_back(known.buffer);
    const auto& samples = clip.samples();
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float s = samples[i] < -1.0f ? -1.0f : (samples[i] > 1.0f ? 1.0f : samples[i]);
        pcm[i] = static_cast<std::int16_t>(s * 32767.0f);
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * 2),
                 clip.sampleRate());
    known = {clip.serial(), buffer};
    return buffer;
}

int OpenAlOutput::TakeVoice() {
    for (int i = 0; i < kVoices; ++i)
        if (!voiceBusy_[i]) {
            voiceBusy_[i] = true;
            return i;
        }
    return -1;  // everything is sounding: this one stays silent
}

void OpenAlOutput::ReleaseVoice(int& voice) {
    if (voice < 0) return;
    alSourceStop(voices_[voice]);
    alSourcei(voices_[voice], AL_BUFFER, 0);
    voiceBusy_[voice] = false;
    voice = -1;
}

void OpenAlOutput::Match(const std::vector<AudioSource*>& sources) {
    // Another scene's sources are none of the last scene's, whatever their addresses.
    const bool sameScene = &sources == sourceList_;
    sourceList_ = &sources;
    bool same = sameScene && sources.size() == sources_.size();
    for (std::size_t i = 0; same && i < sources.size(); ++i)
        same = sources_[i].source == sources[i];
    if (same) return;
    std::vector<Voices> matched(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        matched[i].source = sources[i];
        for (Voices& old : sources_)
            if (sameScene && old.source == sources[i]) {
                matched[i] = old;
                old = Voices{};  // carried over: nothing of it to let go below
                break;
            }
    }
    for (Voices& gone : sources_) {
        ReleaseVoice(gone.main);
        for (int& shot : gone.shots) ReleaseVoice(shot);
    }
    sources_ = std::move(matched);
}

void OpenAlOutput::SyncMain(const AudioSource& source, Voices& voices, float gain) {
    const bool wanted = source.isActiveAndEnabled() && source.clip &&
                        (source.isPlaying() || source.isPaused());
    if (!wanted) {
        ReleaseVoice(voices.main);
        return;
    }
    if (voices.main < 0) {
        voices.main = TakeVoice();
        if (voices.main < 0) return;
        voices.serial = 0;
    }
    const ALuint v = voices_[voices.main];
    if (voices.serial != source.playSerial()) {
        voices.serial = source.playSerial();
        alSourceStop(v);
        alSourcei(v, AL_BUFFER, static_cast<ALint>(BufferFor(*source.clip)));
        alSourcef(v, AL_SEC_OFFSET, source.time());
        alSourcePlay(v);
    }
    alSourcef(v, AL_GAIN, gain * source.volume);
    alSourcef(v, AL_PITCH, source.pitch > 0.01f ? source.pitch : 0.01f);
    alSourcei(v, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
    ALint playing = 0;
    alGetSourcei(v, AL_SOURCE_STATE, &playing);
    if (source.isPaused() && playing == AL_PLAYING) alSourcePause(v);
    if (!source.isPaused() && playing == AL_PAUSED) alSourcePlay(v);
}

void OpenAlOutput::SyncOneShots(const AudioSource& source, Voices& voices, float gain) {
    const auto& shots = source.oneShots();
    for (int i = 0; i < AudioSource::kMaxOneShots; ++i) {
        int& voice = voices.shots[static_cast<std::size_t>(i)];
        const auto& shot = shots[i];
        if (!shot.clip) {
            if (voice >= 0) {
                ALint playing = 0;
                alGetSourcei(voices_[voice], AL_SOURCE_STATE, &playing);
                if (playing != AL_PLAYING || !source.isActiveAndEnabled()) ReleaseVoice(voice);
            }
            continue;
        }
        std::uint32_t& started = voices.shotSerials[static_cast<std::size_t>(i)];
        if (started != shot.serial) {
            started = shot.serial;
            if (voice < 0) voice = TakeVoice();
            if (voice < 0) continue;
            const ALuint v = voices_[voice];
            alSourceStop(v);
            alSourcei(v, AL_BUFFER, static_cast<ALint>(BufferFor(*shot.clip)));
            alSourcei(v, AL_LOOPING, AL_FALSE);
            alSourcePlay(v);
        }
        if (voice >= 0) {
            alSourcef(voices_[voice], AL_GAIN, gain * source.volume * shot.volume);
            alSourcef(voices_[voice], AL_PITCH, source.pitch > 0.01f ? source.pitch : 0.01f);
        }
    }
}

void OpenAlOutput::Sync(Scene& scene) {
    if (!context_) return;
    const std::vector<AudioSource*>& sources = Registry<AudioSource>::Of(scene).all();
    Match(sources);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const AudioSource& source = *sources[i];
        const float gain = source.mute ? 0.0f : AudioMixer::Gain(source.output);
        SyncMain(source, sources_[i], gain);
        SyncOneShots(source, sources_[i], gain);
    }
}

}  // namespace eng
