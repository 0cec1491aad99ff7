// Writes every synthesised sound and music track as a 16-bit mono WAV file, to listen to them
// or to measure them with sox:  sounds OUT_DIR [NAME_PREFIX]
// Or measures the mix, every kind of sound against its target level:  sounds --levels
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "content/SceneParts.h"
#include "content/audio/MixLevels.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/storage/DurableFile.h"

namespace {

void Put(std::vector<std::uint8_t>& out, const char* text) {
    out.insert(out.end(), text, text + std::strlen(text));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The whole file is made in memory and written in one checked piece: a failed write leaves
// no half-written file.
bool WriteWav(const std::string& path, const eng::AudioClip& clip) {
    const auto& samples = clip.samples();
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + bytes);
    Put(out, "RIFF");
    Put32(out, 36 + bytes);
    Put(out, "WAVEfmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, static_cast<std::uint32_t>(clip.sampleRate()));
    Put32(out, static_cast<std::uint32_t>(clip.sampleRate() * 2));
    Put16(out, 2);
    Put16(out, 16);
    Put(out, "data");
    Put32(out, bytes);
    for (float s : samples) {
        const float c = s < -1.0f ? -1.0f : (s > 1.0f ? 1.0f : s);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(c * 32767.0f)));
    }
    return eng::DurableFile::Write(path, out);
}

// One line per clip: its level, the target range and whether it is in it; 1 when one is not.
int PrintLevels() {
    using content::MixLevels;
    int outside = 0;
    std::printf("%-20s %-9s %8s   %-15s\n", "clip", "kind", "level", "target (dBFS RMS)");
    for (const MixLevels::Target& t : MixLevels::Targets()) {
        const eng::AudioClip* clip = eng::AudioLibrary::Find(t.clip);
        if (!clip) {
            std::printf("%-20s missing\n", t.clip.c_str());
            ++outside;
            continue;
        }
        const float db = MixLevels::LevelDb(*clip, t.span, t.volume);
        const bool ok = db >= t.lowDb && db <= t.highDb;
        outside += ok ? 0 : 1;
        std::printf("%-20s %-9s %8.1f   %5.1f .. %5.1f %s%s\n", t.clip.c_str(), t.kind.c_str(), db,
                    t.lowDb, t.highDb, t.span == MixLevels::Span::Whole ? "whole" : "50 ms",
                    ok ? "" : "   OUTSIDE");
    }
    if (const eng::AudioClip* alarm = eng::AudioLibrary::Find("sfx.alarm.loop")) {
        const float bright = MixLevels::BrightnessDb(*alarm);
        const bool ok = bright <= MixLevels::kAlarmBrightnessMaxDb;
        outside += ok ? 0 : 1;
        std::printf("alarm energy above 2.5 kHz %.1f dB (at most %.1f)%s\n", bright,
                    MixLevels::kAlarmBrightnessMaxDb, ok ? "" : "   OUTSIDE");
    }
    return outside == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: sounds OUT_DIR [NAME_PREFIX] | sounds --levels\n");
        return 2;
    }
    if (std::string(argv[1]) == "--levels") {
        content::RegisterSounds();
        return PrintLevels();
    }
    const std::string dir = argv[1];
    const std::string prefix = argc > 2 ? argv[2] : "";
    content::RegisterSounds();
    int written = 0;
    for (const auto& clip : eng::AudioLibrary::all()) {
        if (clip->name().rfind(prefix, 0) != 0) continue;
        const std::string path = dir + "/" + clip->name() + ".wav";
        if (!WriteWav(path, *clip)) {
            std::fprintf(stderr, "sounds: cannot write %s\n", path.c_str());
            return 1;
        }
        ++written;
    }
    std::printf("%d sounds written to %s\n", written, dir.c_str());
    return 0;
}
