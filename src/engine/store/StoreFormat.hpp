// The stored settings file: a versioned text format with a CRC32 trailer.
//
//   ttstore 1
//   f "countdownTime" 0x4560f000
//   s "lastClosedTime" "638310000000000000"
//   i "lv1" 3
//   end 3 bba898bf
//
// Each entry line is a type letter, the quoted key and the value. Floats are
// stored as the hex of their bit pattern so they read back bit for bit. The
// trailer gives the entry count and the CRC32 of every byte before it, so a
// flipped byte or a cut-off file is refused instead of half-loaded.
#pragma once

#include <bit>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tt {

enum class StoreType : uint8_t { Int, Float, String };

struct StoreValue {
    std::variant<int32_t, float, std::string> v;

    StoreType type() const { return static_cast<StoreType>(v.index()); }

    // Floats compare by bit pattern: -0.0 differs from 0.0 and a NaN equals
    // itself, which is what "the stored value changed" means.
    friend bool operator==(const StoreValue& a, const StoreValue& b) {
        if (a.v.index() != b.v.index()) return false;
        if (const float* fa = std::get_if<float>(&a.v))
            return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b.v));
        return a.v == b.v;
    }
};

using StoreData = std::map<std::string, StoreValue, std::less<>>;

inline constexpr int kStoreFormatVersion = 1;

// Never throws; on refusal returns nullopt and, if `error` is given, a short
// reason such as "checksum mismatch". Work and memory are linear in the input.
std::optional<StoreData> parseStoreFile(std::string_view bytes, std::string* error = nullptr);
std::string serializeStore(const StoreData& data);

uint32_t crc32(std::string_view bytes);

// `text` in double quotes with \" \\ \n \r \t and \xHH for other control
// bytes; everything else (UTF-8 included) is kept as is.
void appendQuoted(std::string& out, std::string_view text);
std::string quoted(std::string_view text);

const char* storeTypeName(StoreType type);
// Printable form that reads back exactly: "3", "3599" (shortest round-trip
// float), "\"text\"".
std::string printableValue(const StoreValue& value);

}  // namespace tt
