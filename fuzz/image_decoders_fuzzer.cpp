// libFuzzer entry point.
#include "fuzz_targets.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string fault = vandrel::fuzz::imageDecodersOneInput(data, size);
    // The message goes out before abort() ends the process, which is how libFuzzer learns that the
    // input failed.
    if (!fault.empty()) {
        std::fprintf(stderr, "check failed: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
