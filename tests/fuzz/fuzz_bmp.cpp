// libFuzzer target: the BMP reader.
#include "tests/fuzz/FuzzCheck.h"

// Runs once before any input, so every input decodes under the small memory budget.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vopa::fuzz::LimitMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vopa::fuzz::CheckResult(vopa::picture::DecodeBMP(data, size));
    return 0;
}
