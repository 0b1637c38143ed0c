#pragma once
// One fuzz target per reply record family: the bytes are decoded the way every reply is, and a
// record that decoded is written, decoded again from what it wrote, and written again. The run
// stops (a finding) when a decoder crashes, when a record refuses its own writing, or when the
// two writes differ.

#include "app/models/json/decode_reply.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

namespace bx::fuzz {

enum class Writes {
    // The written reply reads back to the same record: the first two writes are equal.
    Alike,
    // What the record writes reads back normalised: a null as a default or from another key
    // (a job card's round-off, a service's price), a joined list split and trimmed (a product's
    // codes). The writes settle after one more round.
    SettleOnce,
    // Decoding reshapes the reply (a vehicle of n customers becomes n rows), so the writing is
    // no fixed point: what a record writes must only read back without a refusal.
    ReadBackOnly,
};

[[noreturn]] inline void finding(const char* what, const std::string& first, const std::string& second)
{
    std::fprintf(stderr, "fuzz finding: %s\n  first:  %.2000s\n  then:   %.2000s\n", what, first.c_str(), second.c_str());
    std::abort();
}

template <class T>
nlohmann::ordered_json rewritten(const nlohmann::ordered_json& written)
{
    const std::string text = written.dump();
    try {
        return bx::json::decodeReply<T>(std::string_view(text)).toJson();
    } catch (const std::exception& e) {
        finding("the record refuses what it wrote", text, e.what());
    }
}

template <class T, Writes kWrites = Writes::Alike>
int roundTrip(const std::uint8_t* data, std::size_t size)
{
    nlohmann::ordered_json first;
    try {
        first = bx::json::decodeReply<T>(std::string_view(reinterpret_cast<const char*>(data), size)).toJson();
    } catch (const std::exception&) {
        return 0; // a refused reply: decoded all or nothing
    }
    nlohmann::ordered_json second = rewritten<T>(first);
    if (kWrites == Writes::ReadBackOnly)
        return 0;
    if (kWrites == Writes::SettleOnce) {
        first = std::move(second);
        second = rewritten<T>(first);
    }
    if (first != second)
        finding("the two writes differ (the patch from the first to the second)", first.dump(),
                nlohmann::ordered_json::diff(first, second).dump());
    return 0;
}

} // namespace bx::fuzz

// The target's record family.
#define BX_FUZZ_RECORD(...)                                                              \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)    \
    {                                                                                    \
        return bx::fuzz::roundTrip<__VA_ARGS__>(data, size);                             \
    }
