#pragma once
// Session tokens and one-time codes come from the operating system's CSPRNG (OpenSSL's
// RAND_bytes); hashes keep tokens out of the database in the clear.

#include <cstdint>
#include <string>

namespace standin {

// `bytes` random bytes as lower-case hex (twice as many characters). Throws when the
// generator fails.
std::string randomHex(int bytes);

// A uniformly drawn integer in [low, high].
std::uint32_t randomInRange(std::uint32_t low, std::uint32_t high);

// SHA-256 of `text` as lower-case hex.
std::string sha256Hex(const std::string& text);

// Equal texts, compared in time that does not depend on where they differ.
bool constantTimeEquals(const std::string& a, const std::string& b);

} // namespace standin
