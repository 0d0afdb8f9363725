// libFuzzer target: GIF and JPEG loading through the content-sniffing entry
// (seeded with GIF and JPEG files; BMP has its own target).
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vopa::fuzz::LimitMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vopa::fuzz::CheckResult(vopa::picture::DecodePicture(data, size));
    return 0;
}
