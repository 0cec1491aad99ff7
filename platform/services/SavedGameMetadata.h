#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// How a saved-game request of the game service ended.
enum class SavedGameStatus {
    Success,
    NotAuthenticated,  // nobody is signed in
    NetworkError,      // the service could not be reached
    InternalError,     // the service failed (its copy is unreadable, its disk is full...)
    BadInput,          // a name the service does not accept, or a saved game that is not open
};

// Where an open reads from: the device's copy when it has one, else the network.
enum class SavedGameDataSource { ReadCacheOrNetwork };

// Which copy an open or a commit keeps when two devices have written the same saved game.
enum class SavedGameConflictStrategy { UseLongestPlaytime };

// What the service knows of one saved game. An open hands it over; commits and reads are made
// against it.
struct SavedGameMetadata {
    std::string name;
    std::string description;
    std::int64_t playedTimeMs = 0;
    std::int64_t lastModifiedUnix = 0;  // seconds
    // Grows with every commit; a commit against an older version than the service holds is a
    // conflict.
    std::uint64_t version = 0;
    bool isOpen = false;
};

// The new metadata of a commit.
struct SavedGameMetadataUpdate {
    std::string_view description;
    std::int64_t playedTimeMs = 0;
};

}  // namespace eng
