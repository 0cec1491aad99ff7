/*
 * Keeps the version value behind a function, away from the header's users.
 */
#include "content/art/ArtVersion.h"

#include "ArtVersionValue.h"

namespace art {

std::uint64_t ArtVersion() {
    return CONTAINMENT_ART_VERSION;
}

}  // namespace art
