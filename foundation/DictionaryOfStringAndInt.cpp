#include "foundation/DictionaryOfStringAndInt.h"

// Instantiated once here so that every member of the dictionary is compiled with the library.
template class SerializableDictionary<std::string, std::int32_t>;
