#include "platform/sdl/OpenAlOutput.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace eng {

namespace {

#if __has_include(<AL/alext.h>)
constexpr bool kSoftExtensions = true;
constexpr ALCint kLimiterAttribute = ALC_OUTPUT_LIMITER_SOFT;
constexpr ALCint kSendsAttribute = ALC_MAX_AUXILIARY_SENDS;
void DeferUpdates() {
    alDeferUpdatesSOFT();
}
void ProcessUpdates() {
    alProcessUpdatesSOFT();
}
#else
// The browser's OpenAL has none of OpenAL Soft's extensions: no device limiter (ours on the
// master still holds the mix under full scale) and no batched updates.
constexpr bool kSoftExtensions = false;
constexpr ALCint kLimiterAttribute = 0;
constexpr ALCint kSendsAttribute = 0;
void DeferUpdates() {}
void ProcessUpdates() {}
#endif

}  // namespace

OpenAlOutput::~OpenAlOutput() {
    JoinMakers(true);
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
    // The device's limiter sits on the master: when a loud moment would still pass full scale
    // it pulls the whole mix down smoothly instead of clipping.
    const bool limiter =
        kSoftExtensions && alcIsExtensionPresent(device, "ALC_SOFT_output_limiter") == ALC_TRUE;
    // No effect sends: the game uses no effects, and each of the context's voices (it makes
    // hundreds, however few are asked for) would carry their filters and buffers.
    const ALCint attributes[] = {kSendsAttribute, 0, kLimiterAttribute, ALC_TRUE, 0};
    const ALCint plain[] = {kSendsAttribute, 0, 0};
    ALCcontext* context = alcCreateContext(device, limiter ? attributes : plain);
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
    deferred_ = kSoftExtensions && alIsExtensionPresent("AL_SOFT_deferred_updates") == AL_TRUE;
    if (!limiter) Log::Warning("the audio device has no output limiter; loud moments may clip");
    return true;
}

std::optional<unsigned> OpenAlOutput::BufferFor(const AudioClip& clip) {
    Buffer& known = buffers_[&clip];
    known.heldAt = clock_;
    if (known.buffer != 0 && known.serial == clip.serial()) return known.buffer;
    if (known.coming) {
        if (!known.coming->done.load(std::memory_order_acquire)) return std::nullopt;
        const std::shared_ptr<Pcm> made = std::move(known.coming);
        // Made before the clip was made again: begun afresh below.
        if (made->serial == clip.serial()) return Upload(clip, known, *made);
    }
    if (clip.length() >= kReleasableSeconds && BeginMaking(clip, known)) return std::nullopt;
    Pcm pcm;
    Pack(clip.TakeSamples(), pcm);
    return Upload(clip, known, pcm);
}

bool OpenAlOutput::BeginMaking(const AudioClip& clip, Buffer& known) {
    // One core (a single-threaded build among them): made at once, as a short clip is.
    if (std::thread::hardware_concurrency() < 2) return false;
    std::function<void(std::vector<float>&)> synthesise = clip.Synthesiser();
    if (!synthesise) return false;
    auto pcm = std::make_shared<Pcm>();
    pcm->serial = clip.serial();
    try {
        makers_.push_back(Maker{std::thread([pcm, synthesise = std::move(synthesise)] {
                                    std::vector<float> samples;
                                    synthesise(samples);
                                    Pack(std::move(samples), *pcm);
                                    pcm->done.store(true, std::memory_order_release);
                                }),
                                pcm});
    } catch (const std::system_error&) {
        return false;  // no threads here (a single-threaded build)
    }
    known.coming = std::move(pcm);
    return true;
}

void OpenAlOutput::Pack(std::vector<float> samples, Pcm& pcm) {
    // The clip's loudness as it plays: its peak in each block, for the limiter to look ahead.
    pcm.envelope.clear();
    pcm.envelope.reserve(samples.size() / kBlock + 1);
    for (std::size_t at = 0; at < samples.size(); at += kBlock) {
        float peak = 0.0f;
        for (std::size_t i = at; i < std::min(samples.size(), at + kBlock); ++i)
            peak = std::max(peak, std::fabs(samples[i]));
        pcm.envelope.push_back(peak);
    }
    // OpenAL keeps the sound as 16-bit samples. Sample i's two bytes go to bytes 2i and 2i+1,
    // which held floats at or before i: read already.
    auto* bytes = reinterpret_cast<unsigned char*>(samples.data());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float s = samples[i] < -1.0f ? -1.0f : (samples[i] > 1.0f ? 1.0f : samples[i]);
        const auto v = static_cast<std::int16_t>(s * 32767.0f);
        std::memcpy(bytes + 2 * i, &v, sizeof v);
    }
    pcm.count = samples.size();
    pcm.storage = std::move(samples);
}

unsigned OpenAlOutput::Upload(const AudioClip& clip, Buffer& known, Pcm& pcm) {
    // A clip made again in place: its old buffer may still be sounding, so it goes later.
    if (known.buffer != 0) staleBuffers_.push_back(known.buffer);
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.storage.data(), static_cast<ALsizei>(pcm.count * 2),
                 clip.sampleRate());
    // OpenAL has its copy: ours goes now, not when its maker is joined.
    std::vector<float>().swap(pcm.storage);
    known.envelope = std::move(pcm.envelope);
    known.serial = clip.serial();
    known.buffer = buffer;
    known.releasable = clip.length() >= kReleasableSeconds;
    return buffer;
}

void OpenAlOutput::JoinMakers(bool all) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < makers_.size(); ++i) {
        if (all || makers_[i].pcm->done.load(std::memory_order_acquire))
            makers_[i].thread.join();
        else if (kept++ != i)
            makers_[kept - 1] = std::move(makers_[i]);
    }
    makers_.resize(kept);
}

void OpenAlOutput::Hold(const AudioClip& clip) {
    const auto it = buffers_.find(&clip);
    if (it != buffers_.end()) it->second.heldAt = clock_;
}

void OpenAlOutput::ReleaseIdleBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        Buffer& known = it->second;
        // A long clip whose samples were being made goes too: made again if it is played.
        const bool releasable = known.coming || (known.releasable && known.buffer != 0);
        if (releasable && clock_ - known.heldAt >= kIdleSeconds) {
            // OpenAL refuses to delete a buffer a voice still holds (a one-shot whose source
            // has moved on may): that one is tried again later.
            alGetError();
            if (known.buffer != 0) alDeleteBuffers(1, &known.buffer);
            if (alGetError() == AL_NO_ERROR) {
                it = buffers_.erase(it);
                continue;
            }
            known.heldAt = clock_;
        }
        ++it;
    }
}

float OpenAlOutput::PeakAhead(const AudioClip& clip, float seconds, float pitch, bool loop) {
    BufferFor(clip);
    const std::vector<float>& envelope = buffers_[&clip].envelope;
    if (envelope.empty()) return 0.0f;
    const auto blocks = static_cast<long>(envelope.size());
    const long first = static_cast<long>(seconds * static_cast<float>(clip.sampleRate())) /
                       static_cast<long>(kBlock);
    const long count = static_cast<long>(kLookAheadSeconds * std::max(pitch, 1.0f) *
                                         static_cast<float>(clip.sampleRate())) /
                           static_cast<long>(kBlock) +
                       1;
    float peak = 0.0f;
    for (long b = first; b <= first + count; ++b) {
        if (b >= blocks && !loop) break;
        peak = std::max(peak, envelope[static_cast<std::size_t>(b % blocks)]);
    }
    return peak;
}

float OpenAlOutput::LoudestAhead(const std::vector<AudioSource*>& sources) {
    // The sum of every sounding voice's coming peak: what the mix could reach if they met in
    // phase. An upper bound, so the limiter errs on the side of quiet.
    float sum = 0.0f;
    for (const AudioSource* source : sources) {
        if (source->mute || !source->isActiveAndEnabled() || source->isPaused()) continue;
        const float gain = groupGain_[static_cast<int>(source->output)] * source->volume;
        if (gain <= 0.0f) continue;
        if (source->isPlaying() && source->clip)
            sum += gain * PeakAhead(*source->clip, source->time(), source->pitch, source->loop);
        for (const auto& shot : source->oneShots())
            if (shot.clip)
                sum +=
                    gain * shot.volume * PeakAhead(*shot.clip, shot.position, source->pitch, false);
    }
    return sum;
}

void OpenAlOutput::Limit(const std::vector<AudioSource*>& sources) {
    const float headroom = std::pow(10.0f, kHeadroomDb / 20.0f);
    const float ceiling = std::pow(10.0f, kCeilingDb / 20.0f);
    const float loudest = LoudestAhead(sources) * kPanGain * headroom;
    const float target = loudest > ceiling ? ceiling / loudest : 1.0f;
    // Down at once (the voices that would pass the ceiling start in this same batch of
    // updates); back up gently.
    const float dt = std::clamp(Time::unscaledDeltaTime(), 0.0f, 0.1f);
    if (target < limiterGain_)
        limiterGain_ = target;
    else
        limiterGain_ += (target - limiterGain_) * std::min(1.0f, dt / kReleaseSeconds);
    alListenerf(AL_GAIN, headroom * limiterGain_);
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
    const bool wanted =
        source.isActiveAndEnabled() && source.clip && (source.isPlaying() || source.isPaused());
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
        const std::optional<unsigned> buffer = BufferFor(*source.clip);
        if (!buffer) return;  // still being made: started, where the source is by then, later
        voices.serial = source.playSerial();
        alSourceStop(v);
        alSourcei(v, AL_BUFFER, static_cast<ALint>(*buffer));
        alSourcef(v, AL_SEC_OFFSET, source.time());
        alSourcePlay(v);
    }
    Hold(*source.clip);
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
            const std::optional<unsigned> buffer = BufferFor(*shot.clip);
            if (!buffer) continue;  // still being made
            started = shot.serial;
            if (voice < 0) voice = TakeVoice();
            if (voice < 0) continue;
            const ALuint v = voices_[voice];
            alSourceStop(v);
            alSourcei(v, AL_BUFFER, static_cast<ALint>(*buffer));
            alSourcei(v, AL_LOOPING, AL_FALSE);
            alSourcePlay(v);
        }
        if (voice >= 0) {
            Hold(*shot.clip);
            alSourcef(voices_[voice], AL_GAIN, gain * source.volume * shot.volume);
            alSourcef(voices_[voice], AL_PITCH, source.pitch > 0.01f ? source.pitch : 0.01f);
        }
    }
}

void OpenAlOutput::Sync(Scene& scene) {
    if (!context_) return;
    const std::vector<AudioSource*>& sources = Registry<AudioSource>::Of(scene).all();
    clock_ += std::clamp(Time::unscaledDeltaTime(), 0.0f, 0.1f);
    Match(sources);
    // One batch: the limiter's gain and the voices it allows for take effect together.
    if (deferred_) DeferUpdates();
    RampGroups();
    Limit(sources);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const AudioSource& source = *sources[i];
        const float gain = source.mute ? 0.0f : groupGain_[static_cast<int>(source.output)];
        SyncMain(source, sources_[i], gain);
        SyncOneShots(source, sources_[i], gain);
    }
    if (deferred_) ProcessUpdates();
    if (clock_ >= nextIdleCheck_) {
        nextIdleCheck_ = clock_ + 1.0;
        ReleaseIdleBuffers();
        JoinMakers(false);
    }
}

}  // namespace eng
