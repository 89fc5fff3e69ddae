#pragma once
// The SZDD compressed-file format of the Windows COMPRESS tool and its
// decompression library: a 14-byte header (magic, method 'A', the missing
// last character of the original name, the expanded length) followed by an
// LZSS stream over a 4096-byte window that starts filled with blanks.
//
// The expander never trusts its input: it writes at most the length the
// header records and reports a stream that ends early, ends inside a match
// or would expand past that length.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace szdd {

inline constexpr std::size_t headerSize = 14;

struct Header {
    // The character the compressed name lacks at its end; 0 when none was
    // recorded (the name is then the original one with "_" added).
    std::uint8_t missingChar = 0;
    std::uint32_t length = 0; // expanded length in bytes
};

// The header at the start of bytes, or nothing when they do not start with one.
std::optional<Header> parseHeader(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> makeHeader(const Header& header);

// Expands a stream fed in pieces of any size; the expanded bytes go to the
// sink in blocks. The sink returns false when it cannot take them.
class Expander {
public:
    enum class Error { None, TooLong, EndsInMatch, TooShort, SinkFailed };
    using Sink = std::function<bool(const std::uint8_t* bytes, std::size_t count)>;

    Expander(std::uint32_t expectedLength, Sink sink);

    // False as soon as an error is known (the rest is then ignored).
    bool feed(std::span<const std::uint8_t> data);
    // Ends the stream: false when it is incomplete or a write failed.
    bool finish();

    Error error() const { return error_; }
    std::uint64_t produced() const { return produced_; }

private:
    bool put(std::uint8_t byte);
    bool flush();

    static constexpr unsigned windowSize = 4096;
    std::uint8_t window_[windowSize];
    unsigned windowPos_ = windowSize - 16;
    unsigned control_ = 0;
    unsigned bitsLeft_ = 0;
    int pendingLow_ = -1; // first byte of a match pair, waiting for the second
    std::uint32_t expected_;
    std::uint64_t produced_ = 0;
    Error error_ = Error::None;
    Sink sink_;
    std::vector<std::uint8_t> out_;
};

// Expands a whole file image (header and stream) held in memory.
std::optional<std::vector<std::uint8_t>> expand(std::span<const std::uint8_t> file);

// The compressed stream (without header) of data. Among the ways to cut data
// into literals and matches it picks one of least size.
std::vector<std::uint8_t> compressStream(std::span<const std::uint8_t> data);

// Header and stream; data must be shorter than 4 GiB.
std::vector<std::uint8_t> compress(std::span<const std::uint8_t> data, std::uint8_t missingChar);

} // namespace szdd
