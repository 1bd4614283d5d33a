// The stored settings: typed values under exact text keys, kept across runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tt {

// Reads and writes are in-memory and cheap; persisting happens on the store's
// own schedule. An absent key reads as 0, 0.0f or "".
class Store {
public:
    virtual ~Store() = default;

    virtual int32_t getInt(std::string_view key) const = 0;
    virtual float getFloat(std::string_view key) const = 0;
    virtual std::string getString(std::string_view key) const = 0;

    virtual void setInt(std::string_view key, int32_t value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
};

}  // namespace tt
