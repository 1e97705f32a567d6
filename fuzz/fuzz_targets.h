#pragma once
// One input of each fuzz target. Each returns an empty string when every
// check held, else what went wrong; the libFuzzer entry points abort on it
// and the replay test reports it.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vandrel::fuzz {

// The data-file reader on arbitrary bytes; a file it accepts must write back
// and read again to the same image.
std::string dataFileOneInput(const std::uint8_t* data, std::size_t size);

// A transfer against a simulated radio whose replies come from the input.
std::string radioRepliesOneInput(const std::uint8_t* data, std::size_t size);

// Radio memory decoded into what the controls show, encoded back as a save
// does, twice: the second round must change nothing.
std::string imageDecodersOneInput(const std::uint8_t* data, std::size_t size);

} // namespace vandrel::fuzz
