// libFuzzer target: the PNG reader on its own (seeded with PNG files of
// every colour type, bit depth, transparency and interlacing).
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vopa::fuzz::LimitMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vopa::fuzz::CheckResult(vopa::picture::DecodePNG(data, size));
    return 0;
}
