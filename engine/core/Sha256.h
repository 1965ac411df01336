// SHA-256 of bytes or a file, as lower-case hex; used to check the shipped resources.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Sha256 {
public:
    Sha256();
    void Update(const void* data, std::size_t size);
    // Ends the hash; the object must not be updated afterwards.
    std::string HexDigest();

    static std::string Of(std::string_view bytes);
    // None when the file cannot be read.
    static std::optional<std::string> OfFile(const std::filesystem::path& file);

private:
    void Block(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t length_ = 0;
};

}  // namespace eng
