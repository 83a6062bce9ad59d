/*
 * Keeps descriptors open on /dev/null until Release closes them. A single function-local static
 * serves the whole process.
 */
#include "store/descriptor_reserve.h"

#include <fcntl.h>
#include <unistd.h>

namespace vireo {

int DescriptorReserve::Take(int n) {
    while (int(fds_.size()) < n) {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        // A failed open stops the loop, so Take may hold fewer than n.
        if (fd < 0) break;
        fds_.push_back(fd);
    }
    return Held();
}

void DescriptorReserve::Release() {
    for (int fd : fds_) ::close(fd);
    fds_.clear();
}

DescriptorReserve& ProcessDescriptorReserve() {
    static DescriptorReserve reserve;
    return reserve;
}

}  // namespace vireo
