#include "tools/standin-server/secure_random.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace standin {

namespace {

std::string hexOf(const unsigned char* data, size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 0x0f]);
    }
    return out;
}

void fill(unsigned char* data, int size)
{
    if (RAND_bytes(data, size) != 1)
        throw std::runtime_error("random generator failed");
}

} // namespace

std::string randomHex(int bytes)
{
    std::vector<unsigned char> data(static_cast<size_t>(bytes));
    fill(data.data(), bytes);
    return hexOf(data.data(), data.size());
}

std::uint32_t randomInRange(std::uint32_t low, std::uint32_t high)
{
    const std::uint64_t span = std::uint64_t(high) - low + 1;
    // Draws above the last whole multiple of span are thrown away, so no value is favoured.
    const std::uint64_t limit = (std::uint64_t(1) << 32) / span * span;
    for (;;) {
        std::uint32_t draw = 0;
        fill(reinterpret_cast<unsigned char*>(&draw), sizeof draw);
        if (draw < limit)
            return low + std::uint32_t(draw % span);
    }
}

std::string sha256Hex(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    return hexOf(digest, length);
}

bool constantTimeEquals(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace standin
