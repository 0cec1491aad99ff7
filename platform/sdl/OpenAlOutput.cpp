#include "platform/sdl/OpenAlOutput.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace eng {

OpenAlOutput::~OpenAlOutput() {
    if (!context_) return;
    alSourceStopv(kVoices, voices_);
    alDeleteSources(kVoices, voices_);
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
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
    // The device's limiter sits on the master: when a loud moment would still pass full scale
    // it pulls the whole mix down smoothly instead of clipping.
    const bool limiter = alcIsExtensionPresent(device, "ALC_SOFT_output_limiter") == ALC_TRUE;
    const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    ALCcontext* context = alcCreateContext(device, limiter ? attributes : nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        Log::Warning("the audio device gave no context; the game runs silently");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    device_ = device;
    context_ = context;
    alGenSources(kVoices, voices_);
    buffers_.reserve(128);
    envelopes_.reserve(128);
    deferred_ = alIsExtensionPresent("AL_SOFT_deferred_updates") == AL_TRUE;
    if (!limiter) Log::Warning("the audio device has no output limiter; loud moments may clip");
    return true;
}

unsigned OpenAlOutput::BufferFor(const AudioClip& clip) {
    auto& slot = const_cast<AudioClip&>(clip).bufferSlot;
    if (slot >= 0 && slot < static_cast<int>(buffers_.size())) return buffers_[slot];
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
    slot = static_cast<int>(buffers_.size());
    buffers_.push_back(buffer);
    // The clip's loudness as it plays: its peak in each block, for the limiter to look ahead.
    std::vector<float>& envelope = envelopes_.emplace_back();
    for (std::size_t at = 0; at < samples.size(); at += kBlock) {
        float peak = 0.0f;
        for (std::size_t i = at; i < std::min(samples.size(), at + kBlock); ++i)
            peak = std::max(peak, std::fabs(samples[i]));
        envelope.push_back(peak);
    }
    return buffer;
}

float OpenAlOutput::PeakAhead(const AudioClip& clip, float seconds, float pitch, bool loop) {
    BufferFor(clip);
    const std::vector<float>& envelope = envelopes_[clip.bufferSlot];
    if (envelope.empty()) return 0.0f;
    const auto blocks = static_cast<long>(envelope.size());
    const long first = static_cast<long>(seconds * clip.sampleRate()) / kBlock;
    const long count = static_cast<long>(kLookAheadSeconds * std::max(pitch, 1.0f) * clip.sampleRate()) / kBlock + 1;
    float peak = 0.0f;
    for (long b = first; b <= first + count; ++b) {
        if (b >= blocks && !loop) break;
        peak = std::max(peak, envelope[static_cast<std::size_t>(b % blocks)]);
    }
    return peak;
}

float OpenAlOutput::LoudestAhead(Scene& scene) {
    // The sum of every sounding voice's coming peak: what the mix could reach if they met in
    // phase. An upper bound, so the limiter errs on the side of quiet.
    float sum = 0.0f;
    for (AudioSource* source : Registry<AudioSource>::Of(scene).all()) {
        if (source->mute || !source->isActiveAndEnabled() || source->isPaused()) continue;
        const float gain = groupGain_[static_cast<int>(source->output)] * source->volume;
        if (gain <= 0.0f) continue;
        if (source->isPlaying() && source->clip)
            sum += gain * PeakAhead(*source->clip, source->time(), source->pitch, source->loop);
        for (const auto& shot : source->oneShots())
            if (shot.clip) sum += gain * shot.volume * PeakAhead(*shot.clip, shot.position, source->pitch, false);
    }
    return sum;
}

void OpenAlOutput::Limit(Scene& scene) {
    const float headroom = std::pow(10.0f, kHeadroomDb / 20.0f);
    const float ceiling = std::pow(10.0f, kCeilingDb / 20.0f);
    const float loudest = LoudestAhead(scene) * kPanGain * headroom;
    const float target = loudest > ceiling ? ceiling / loudest : 1.0f;
    // Down at once (the voices that would pass the ceiling start in this same batch of
    // updates); back up gently.
    const float dt = std::clamp(Time::unscaledDeltaTime(), 0.0f, 0.1f);
    if (target < limiterGain_) limiterGain_ = target;
    else limiterGain_ += (target - limiterGain_) * std::min(1.0f, dt / kReleaseSeconds);
    alListenerf(AL_GAIN, headroom * limiterGain_);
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

void OpenAlOutput::SyncMain(AudioSource& source, float gain) {
    auto& state = source.backend;
    const bool wanted = source.isActiveAndEnabled() && source.clip &&
                        (source.isPlaying() || source.isPaused());
    if (!wanted) {
        ReleaseVoice(state.voice);
        return;
    }
    if (state.voice < 0) {
        state.voice = TakeVoice();
        if (state.voice < 0) return;
        state.serial = 0;
    }
    const ALuint v = voices_[state.voice];
    if (state.serial != source.playSerial()) {
        state.serial = source.playSerial();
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

void OpenAlOutput::SyncOneShots(AudioSource& source, float gain) {
    auto& state = source.backend;
    const auto& shots = source.oneShots();
    for (int i = 0; i < AudioSource::kMaxOneShots; ++i) {
        int& voice = state.shotVoices[i];
        const auto& shot = shots[i];
        if (!shot.clip) {
            if (voice >= 0) {
                ALint playing = 0;
                alGetSourcei(voices_[voice], AL_SOURCE_STATE, &playing);
                if (playing != AL_PLAYING || !source.isActiveAndEnabled()) ReleaseVoice(voice);
            }
            continue;
        }
        if (state.shotSerials[i] != shot.serial) {
            state.shotSerials[i] = shot.serial;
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

void OpenAlOutput::RampGroups() {
    // A channel switched on or off glides there: a step in gain on a sounding voice clicks.
    const float dt = std::clamp(Time::unscaledDeltaTime(), 0.0f, 0.1f);
    const float most = dt / kRampSeconds;
    for (int g = 0; g < kGroups; ++g) {
        const float target = AudioMixer::Gain(static_cast<MixerGroup>(g));
        float& gain = groupGain_[g];
        if (gain < 0.0f) gain = target;
        gain += std::clamp(target - gain, -most, most);
    }
}

void OpenAlOutput::Sync(Scene& scene) {
    if (!context_) return;
    // One batch: the limiter's gain and the voices it allows for take effect together.
    if (deferred_) alDeferUpdatesSOFT();
    RampGroups();
    Limit(scene);
    for (AudioSource* source : Registry<AudioSource>::Of(scene).all()) {
        const float gain = source->mute ? 0.0f : groupGain_[static_cast<int>(source->output)];
        SyncMain(*source, gain);
        SyncOneShots(*source, gain);
    }
    if (deferred_) alProcessUpdatesSOFT();
}

}  // namespace eng
