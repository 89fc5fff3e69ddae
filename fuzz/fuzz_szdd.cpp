// The SZDD expander on any bytes: it must never read or write out of
// bounds, never yield more than the header records, and whatever the
// compressor makes of the bytes must expand back to them.

#include "szdd.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);

    if (const auto header = szdd::parseHeader(input)) {
        std::uint64_t received = 0;
        szdd::Expander expander(header->length, [&](const std::uint8_t*, std::size_t count) {
            received += count;
            return true;
        });
        // Fed in two pieces, so a match may straddle them.
        const std::size_t half = (size - szdd::headerSize) / 2;
        const bool fed = expander.feed(input.subspan(szdd::headerSize, half)) &&
                         expander.feed(input.subspan(szdd::headerSize + half));
        const bool complete = fed && expander.finish();
        if (received > header->length || expander.produced() > header->length)
            std::abort();
        if (complete && received != header->length)
            std::abort();
    }

    const std::vector<std::uint8_t> packed = szdd::compress(input, 'X');
    const auto unpacked = szdd::expand(packed);
    if (!unpacked || *unpacked != std::vector<std::uint8_t>(input.begin(), input.end()))
        std::abort();
    return 0;
}
