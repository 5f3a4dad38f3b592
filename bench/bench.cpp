#include "bench.h"

#include <sys/resource.h>

namespace kolbix::bench {

double peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

} // namespace kolbix::bench
