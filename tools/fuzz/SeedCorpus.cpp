// Writes the fuzzer's seed corpus: a few valid saved-record streams, into the directory given.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "persistence/NrbfWriter.h"

namespace {

// The bytes are taken by value, so the zeros are appended to this function's own copy and the
// caller's data is left alone.
bool Put(const std::filesystem::path& file, std::vector<std::uint8_t> bytes, std::size_t zeros) {
    bytes.insert(bytes.end(), zeros, 0);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // An open that failed also ends up false here, because a write to a failed stream does
    // nothing.
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    // A directory that already exists is accepted. Any other failure throws, since no error_code
    // is passed.
    std::filesystem::create_directories(dir);

    PlayerStoredData player;
    player.totalPlayTime = 1234.5f;
    player.userBestAccuracy = 87.5f;
    player.playerCurrentCurrency = -40;
    player.laserSightRemaining = 3;
    player.killsBadgeUnlocked = true;
    player.screenShakeValue = 1.0f;
    player.hairColourVals = {0.1f, 0.2f, 0.3f, 1.0f};
    player.skinColourVals = {0.9f, 0.8f, 0.7f, 1.0f};
    player.hairButtonId = 8;
    DeviceStoredSettings device;
    device.musicOn = true;
    device.gfxQualitySetting = 0.75f;

    NrbfWriter writer;
    NrbfWriter longName;
    // The stream format stores a string's length in groups of seven bits. 200 is above 127, so its
    // prefix takes two bytes (0xC8 0x01) where a shorter name takes one.
    longName.SetLibraryName(std::string(200, 'L'));
    // The chain stops at the first file that fails, leaving the later ones unwritten. The padded
    // seed holds the same record as "player" followed by 64 zero bytes.
    const bool ok = Put(dir / "player-new", writer.Write(PlayerStoredData{}), 0) &&
                    Put(dir / "player", writer.Write(player), 0) &&
                    Put(dir / "player-cloud-padding", writer.Write(player), 64) &&
                    Put(dir / "player-long-library", longName.Write(player), 0) &&
                    Put(dir / "device-new", writer.Write(DeviceStoredSettings{}), 0) &&
                    Put(dir / "device", writer.Write(device), 0);
    if (!ok) {
        std::fprintf(stderr, "could not write the seed corpus into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
