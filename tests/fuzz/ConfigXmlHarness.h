// Runs one input through both XML file loaders and checks what a loaded
// file must satisfy: writing what was read and reading it again gives the
// same entries and settings. Shared by the fuzz target and the corpus
// replay of the normal test suite.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ConfigFuzz {

// Empty when every check held; otherwise what went wrong.
std::string CheckConfigXmlInput(const std::uint8_t* data, std::size_t size);

} // namespace ConfigFuzz
