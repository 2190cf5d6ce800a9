#pragma once
// The text of a finished download.
#include <cstdint>
#include <string>
#include <vector>

namespace game::DownloadHandlerExtension {

/// The bytes a download received, read as UTF-8: each ill-formed sequence becomes one U+FFFD, as the longest part
/// of it that could have begun a character; no download data (null) or no bytes give the empty text.
[[nodiscard]] std::string ToUTF8String(const std::vector<std::uint8_t>* data);

} // namespace game::DownloadHandlerExtension
