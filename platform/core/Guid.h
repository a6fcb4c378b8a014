#pragma once
// Random (version 4) GUIDs as text.
#include <string>

namespace plat {

// Lower-case, 36 characters with hyphens: "0f8fad5b-d9cb-469f-a165-70867728950e".
std::string NewGuid();
// The same GUID as 32 hex digits without hyphens.
std::string GuidToN(const std::string& guid);
inline std::string NewGuidN() { return GuidToN(NewGuid()); }

}  // namespace plat
