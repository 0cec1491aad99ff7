#pragma once

#include <cstdint>

namespace art {

// The version of the painting code: it changes whenever a painter, a sprite's registration or
// the compiler that builds them does (the build hashes them), so pixels kept from another
// build are never taken for this one's.
std::uint64_t ArtVersion();

}  // namespace art
