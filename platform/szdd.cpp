#include "szdd.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace szdd {

namespace {

constexpr std::array<std::uint8_t, 8> magic = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
constexpr std::uint8_t methodA = 'A';

constexpr unsigned windowSize = 4096;
constexpr unsigned startPos = windowSize - 16;
constexpr unsigned minMatch = 3;
constexpr unsigned maxMatch = 18;
// A match lies at most this far back, as with Microsoft's COMPRESS; every
// expander copes with that distance.
constexpr unsigned maxDistance = windowSize - maxMatch + 1;
constexpr std::size_t outBlock = 1 << 16;

} // namespace

std::optional<Header> parseHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < headerSize || !std::equal(magic.begin(), magic.end(), bytes.begin()) ||
        bytes[8] != methodA)
        return std::nullopt;
    Header header;
    header.missingChar = bytes[9];
    header.length = std::uint32_t(bytes[10]) | std::uint32_t(bytes[11]) << 8 |
                    std::uint32_t(bytes[12]) << 16 | std::uint32_t(bytes[13]) << 24;
    return header;
}

std::vector<std::uint8_t> makeHeader(const Header& header) {
    std::vector<std::uint8_t> bytes(magic.begin(), magic.end());
    bytes.push_back(methodA);
    bytes.push_back(header.missingChar);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(std::uint8_t(header.length >> shift));
    return bytes;
}

// --- Expanding ---------------------------------------------------------------

Expander::Expander(std::uint32_t expectedLength, Sink sink)
    : expected_(expectedLength), sink_(std::move(sink)) {
    std::memset(window_, ' ', sizeof window_);
    out_.reserve(outBlock);
}

bool Expander::flush() {
    if (!out_.empty() && !sink_(out_.data(), out_.size())) {
        error_ = Error::SinkFailed;
        return false;
    }
    out_.clear();
    return true;
}

inline bool Expander::put(std::uint8_t byte) {
    if (produced_ >= expected_) {
        error_ = Error::TooLong;
        return false;
    }
    ++produced_;
    window_[windowPos_] = byte;
    windowPos_ = (windowPos_ + 1) & (windowSize - 1);
    out_.push_back(byte);
    return out_.size() < outBlock || flush();
}

bool Expander::feed(std::span<const std::uint8_t> data) {
    if (error_ != Error::None)
        return false;
    const std::uint8_t* p = data.data();
    const std::uint8_t* const end = p + data.size();
    while (p < end) {
        if (bitsLeft_ == 0) {
            control_ = *p++;
            bitsLeft_ = 8;
            continue;
        }
        if (control_ & 1) {
            if (!put(*p++))
                return false;
        } else if (pendingLow_ < 0) {
            pendingLow_ = *p++;
            continue;
        } else {
            const unsigned high = *p++;
            const unsigned from = unsigned(pendingLow_) | (high & 0xF0) << 4;
            const unsigned length = (high & 0x0F) + minMatch;
            pendingLow_ = -1;
            for (unsigned i = 0; i < length; ++i)
                if (!put(window_[(from + i) & (windowSize - 1)]))
                    return false;
        }
        control_ >>= 1;
        --bitsLeft_;
    }
    return true;
}

bool Expander::finish() {
    if (error_ != Error::None)
        return false;
    if (pendingLow_ >= 0)
        error_ = Error::EndsInMatch;
    else if (produced_ != expected_)
        error_ = Error::TooShort;
    if (error_ != Error::None)
        return false;
    return flush();
}

std::optional<std::vector<std::uint8_t>> expand(std::span<const std::uint8_t> file) {
    const std::optional<Header> header = parseHeader(file);
    if (!header)
        return std::nullopt;
    std::vector<std::uint8_t> result;
    Expander expander(header->length, [&](const std::uint8_t* bytes, std::size_t count) {
        result.insert(result.end(), bytes, bytes + count);
        return true;
    });
    if (!expander.feed(file.subspan(headerSize)) || !expander.finish())
        return std::nullopt;
    return result;
}

// --- Compressing -------------------------------------------------------------

namespace {

struct Match {
    std::uint16_t length = 0; // 0: no match
    std::uint16_t distance = 0;
};

// Finds for every position the longest earlier string within the window,
// through chains of positions whose first three bytes hash alike.
class MatchFinder {
public:
    explicit MatchFinder(std::span<const std::uint8_t> data) : data_(data) {
        head_.fill(none);
        prev_.fill(none);
    }

    // Makes a position one that later matches may start from, without
    // looking for a match at it.
    void insert(std::size_t pos) {
        if (data_.size() - pos < minMatch)
            return;
        const unsigned h = hash(pos);
        prev_[pos & (windowSize - 1)] = head_[h];
        head_[h] = pos;
    }

    // Positions must be asked (or inserted) in increasing order, each once.
    Match longestAt(std::size_t pos) {
        Match best;
        if (data_.size() - pos < minMatch)
            return best;
        const std::size_t limit = std::min<std::size_t>(maxMatch, data_.size() - pos);
        const unsigned h = hash(pos);
        const std::uint8_t* here = data_.data() + pos;
        for (std::size_t cand = head_[h]; cand != none && pos - cand <= maxDistance;
             cand = prev_[cand & (windowSize - 1)]) {
            const std::uint8_t* there = data_.data() + cand;
            if (there[best.length] != here[best.length] || there[0] != here[0])
                continue;
            std::size_t length = 0;
            while (length < limit && there[length] == here[length])
                ++length;
            if (length >= minMatch && length > best.length) {
                best.length = std::uint16_t(length);
                best.distance = std::uint16_t(pos - cand);
                if (length == limit)
                    break;
            }
        }
        prev_[pos & (windowSize - 1)] = head_[h];
        head_[h] = pos;
        return best;
    }

private:
    static constexpr std::size_t none = ~std::size_t(0);
    static constexpr unsigned hashBits = 16;

    unsigned hash(std::size_t pos) const {
        const std::uint32_t v =
            std::uint32_t(data_[pos]) << 16 | std::uint32_t(data_[pos + 1]) << 8 | data_[pos + 2];
        return (v * 2654435761u) >> (32 - hashBits);
    }

    std::span<const std::uint8_t> data_;
    std::array<std::size_t, 1 << hashBits> head_;
    std::array<std::size_t, windowSize> prev_;
};

// Collects literals and matches into groups of eight behind a control byte.
class StreamWriter {
public:
    explicit StreamWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void literal(std::uint8_t byte) {
        beginItem(true);
        out_.push_back(byte);
    }
    void match(std::size_t pos, const Match& m) {
        beginItem(false);
        const unsigned from = unsigned(startPos + pos - m.distance) & (windowSize - 1);
        out_.push_back(std::uint8_t(from));
        out_.push_back(std::uint8_t((from >> 4 & 0xF0) | (m.length - minMatch)));
    }

private:
    void beginItem(bool isLiteral) {
        if (bit_ == 8) {
            controlAt_ = out_.size();
            out_.push_back(0);
            bit_ = 0;
        }
        if (isLiteral)
            out_[controlAt_] |= std::uint8_t(1u << bit_);
        ++bit_;
    }

    std::vector<std::uint8_t>& out_;
    std::size_t controlAt_ = 0;
    unsigned bit_ = 8;
};

// Within one block the cheapest cut is found backwards: a literal costs 9
// bits, a match of any length up to the longest one found costs 17 bits.
constexpr std::size_t blockSize = 1 << 16;
constexpr unsigned literalBits = 9;
constexpr unsigned matchBits = 17;

// The cheapest cut of the positions begin to end (matches[i] is the longest
// match at begin + i) is found backwards; it is written up to the first item
// boundary at or behind keep, which is returned. What lies behind keep is cut
// again with the block that follows, so that matches may cross the blocks.
std::size_t compressBlock(std::span<const std::uint8_t> stream, std::size_t streamStart,
                          std::size_t begin, std::size_t end, std::size_t keep,
                          const std::vector<Match>& matches, StreamWriter& writer) {
    const std::size_t n = end - begin;
    std::vector<std::uint32_t> cost(n + 1, 0);
    std::vector<std::uint8_t> step(n, 1);
    for (std::size_t i = n; i-- > 0;) {
        cost[i] = literalBits + cost[i + 1];
        const std::size_t longest = std::min<std::size_t>(matches[i].length, n - i);
        for (std::size_t length = minMatch; length <= longest; ++length) {
            const std::uint32_t c = matchBits + cost[i + length];
            if (c < cost[i]) {
                cost[i] = c;
                step[i] = std::uint8_t(length);
            }
        }
    }
    std::size_t i = 0;
    while (begin + i < keep) {
        const std::size_t pos = begin + i - streamStart;
        if (step[i] == 1)
            writer.literal(stream[begin + i]);
        else
            writer.match(pos, Match{step[i], matches[i].distance});
        i += step[i];
    }
    return begin + i;
}

} // namespace

std::vector<std::uint8_t> compressStream(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> out;
    out.reserve(data.size() / 2 + 16);
    StreamWriter writer(out);
    // The window starts full of blanks, and matches may reach back into them:
    // the data are compressed as they follow those blanks.
    std::vector<std::uint8_t> stream(maxDistance + data.size(), ' ');
    std::copy(data.begin(), data.end(), stream.begin() + maxDistance);
    auto finder = std::make_unique<MatchFinder>(stream);
    for (std::size_t pos = 0; pos < maxDistance; ++pos)
        finder->insert(pos);
    std::vector<Match> matches; // the longest match at begin, begin + 1, ...
    for (std::size_t begin = maxDistance; begin < stream.size();) {
        const std::size_t end = std::min(stream.size(), begin + blockSize);
        for (std::size_t pos = begin + matches.size(); pos < end; ++pos)
            matches.push_back(finder->longestAt(pos));
        const std::size_t keep = end == stream.size() ? end : end - 4 * maxMatch;
        const std::size_t next =
            compressBlock(stream, maxDistance, begin, end, keep, matches, writer);
        matches.erase(matches.begin(), matches.begin() + std::ptrdiff_t(next - begin));
        begin = next;
    }
    return out;
}

std::vector<std::uint8_t> compress(std::span<const std::uint8_t> data, std::uint8_t missingChar) {
    std::vector<std::uint8_t> file = makeHeader({missingChar, std::uint32_t(data.size())});
    const std::vector<std::uint8_t> stream = compressStream(data);
    file.insert(file.end(), stream.begin(), stream.end());
    return file;
}

} // namespace szdd
