#pragma once
// What a piece of work costs the process, as the kernel counts it: the
// memory it added at its highest (the peak resident size, reset just before
// the work by writing 5 to /proc/self/clear_refs, less the resident size
// just before it) and the bytes it read from files.
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vopa::test {

class PeakMemory {
public:
    // Starts counting: call just before the work.
    PeakMemory()
    {
        if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            reset_ = std::fputs("5", f) >= 0;
            reset_ = std::fclose(f) == 0 && reset_;
        }
        rssBefore_ = Field("/proc/self/status", "VmRSS:") * 1024;
        readBefore_ = Field("/proc/self/io", "rchar:");
    }
    // False where the peak cannot be reset (the figures would be wrong).
    bool Available() const { return reset_ && rssBefore_ > 0 && readBefore_ >= 0; }
    // The most memory the work added at any moment.
    qint64 AddedBytes() const { return Field("/proc/self/status", "VmHWM:") * 1024 - rssBefore_; }
    qint64 BytesRead() const { return Field("/proc/self/io", "rchar:") - readBefore_; }

    static qint64 Field(const char* file, const char* name)
    {
        qint64 value = -1;
        if (std::FILE* f = std::fopen(file, "r")) {
            char line[256];
            const std::size_t n = std::strlen(name);
            while (std::fgets(line, sizeof line, f))
                if (std::strncmp(line, name, n) == 0) {
                    value = std::strtoll(line + n, nullptr, 10);
                    break;
                }
            std::fclose(f);
        }
        return value;
    }

private:
    bool reset_ = false;
    qint64 rssBefore_ = 0, readBefore_ = 0;
};

}  // namespace vopa::test
