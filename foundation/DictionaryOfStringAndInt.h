#pragma once
// The text-to-integer dictionary that records name as a concrete type (item amounts of offers).
#include <cstdint>
#include <string>

#include "foundation/SerializableDictionary.h"

class DictionaryOfStringAndInt : public SerializableDictionary<std::string, std::int32_t> {
 public:
  using SerializableDictionary<std::string, std::int32_t>::SerializableDictionary;
};
