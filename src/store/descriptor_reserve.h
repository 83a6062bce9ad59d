// File descriptors held back for the moment they are needed most: the save at close. A process
// that other programs can flood with connections may reach its descriptor limit; the lists
// must still be written then. A few descriptors (on /dev/null) are taken at start and given
// back just before saving, so the saves find them free.
#pragma once

#include <vector>

namespace vireo {

class DescriptorReserve {
public:
    DescriptorReserve() = default;
    DescriptorReserve(const DescriptorReserve&) = delete;
    DescriptorReserve& operator=(const DescriptorReserve&) = delete;
    ~DescriptorReserve() { Release(); }

    // Takes up to n descriptors; returns how many are held.
    int Take(int n);
    // Gives every held descriptor back.
    void Release();
    int Held() const { return int(fds_.size()); }

private:
    std::vector<int> fds_;
};

// The process's own reserve, taken at start and released at close.
DescriptorReserve& ProcessDescriptorReserve();

// The descriptors the save at close needs at most: a list file, its temporary, its folder,
// a name beside it, the log and the journal, with room to spare.
inline constexpr int kCloseDescriptors = 12;

}  // namespace vireo
