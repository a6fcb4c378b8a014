/*
 * Checks what the installed decoder returns, and tests outside names character by character.
 */
#include "foundation/DownloadedPictures.h"

namespace DownloadedPictures {

std::shared_ptr<eng::Texture> Decode(const std::string& bytes, const std::string& name, int maxSide,
                                     std::string& error) {
  if (!decode) {
    error = "no picture decoder in this build";
    return nullptr;
  }
  auto texture = decode(bytes, name, maxSide, error);
  // The result is measured even though the decoder was given the cap: with maxSide 1024, 1024x1024
  // passes and 1025x10 is refused.
  if (texture && (texture->width() > maxSide || texture->height() > maxSide)) {
    error = "the picture is larger than " + std::to_string(maxSide) + " pixels on a side";
    return nullptr;
  }
  // A reason the decoder gave is kept.
  if (!texture && error.empty()) error = "the picture could not be decoded";
  return texture;
}

bool IsSafeName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (const char c : name) {
    // Dots and slashes fail here, so ".." cannot become a path segment.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace DownloadedPictures
