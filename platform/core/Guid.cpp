/*
 * Draws random GUIDs from libuuid and rewrites them as text.
 */
#include "platform/core/Guid.h"

#include <uuid/uuid.h>

namespace plat {

std::string NewGuid() {
  uuid_t id;
  uuid_generate_random(id);
  // Holds 36 characters and the terminating NUL that uuid_unparse_lower writes.
  char text[37] = {};
  uuid_unparse_lower(id, text);
  return text;
}

std::string GuidToN(const std::string& guid) {
  std::string out;
  out.reserve(32);
  for (char c : guid)
    if (c != '-') out += c;
  return out;
}

}  // namespace plat
