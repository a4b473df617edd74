#include "allocation_count.h"

#include <elf.h>
#include <execinfo.h>
#include <link.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace dexlane::bench {
namespace {

enum class Owner : std::uint32_t { Other, Core, Sim };

// Each block starts with this header, so that a free knows whom to charge.
struct alignas(std::max_align_t) Header {
    std::size_t size;
    Owner owner;
};

struct FunctionRange {
    std::uintptr_t begin, end;
    Owner owner;
};

std::vector<FunctionRange>* ranges = nullptr;  // sorted by begin; built before counting starts
std::atomic<bool> counting{false};
std::atomic<std::int64_t> coreAllocations{0}, coreBytes{0}, simBytes{0}, corePeak{0};
thread_local bool inAllocator = false;  // the stack walk must not count itself

// _ZN / _ZNK / _ZZN / _ZZNK (a local entity) followed by the namespace.
Owner OwnerOfSymbol(std::string_view name) {
    for (const std::string_view prefix : {"_ZN", "_ZNK", "_ZZN", "_ZZNK"}) {
        if (!name.starts_with(prefix)) continue;
        const std::string_view rest = name.substr(prefix.size());
        if (!rest.starts_with("7dexlane")) return Owner::Other;
        if (rest.starts_with("7dexlane3sim")) return Owner::Sim;
        if (rest.starts_with("7dexlane5bench")) return Owner::Other;
        return Owner::Core;
    }
    return Owner::Other;
}

int MainProgramBias(dl_phdr_info* info, std::size_t, void* bias) {
    *static_cast<std::uintptr_t*>(bias) = info->dlpi_addr;
    return 1;  // the first entry is the program itself
}

// The function symbols of namespace dexlane in the program's own symbol table.
std::vector<FunctionRange> ReadFunctionRanges() {
    std::ifstream file("/proc/self/exe", std::ios::binary);
    const std::string image{std::istreambuf_iterator<char>(file), {}};
    std::vector<FunctionRange> found;
    if (image.size() < sizeof(Elf64_Ehdr)) return found;
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image.data());
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image.data() + header->e_shoff);
    std::uintptr_t bias = 0;
    dl_iterate_phdr(MainProgramBias, &bias);
    for (int i = 0; i < header->e_shnum; ++i) {
        if (sections[i].sh_type != SHT_SYMTAB) continue;
        const char* names = image.data() + sections[sections[i].sh_link].sh_offset;
        const auto* symbols = reinterpret_cast<const Elf64_Sym*>(image.data() + sections[i].sh_offset);
        for (std::size_t s = 0; s < sections[i].sh_size / sizeof(Elf64_Sym); ++s) {
            if (ELF64_ST_TYPE(symbols[s].st_info) != STT_FUNC || symbols[s].st_size == 0) continue;
            const Owner owner = OwnerOfSymbol(names + symbols[s].st_name);
            if (owner == Owner::Other) continue;
            const std::uintptr_t begin = bias + symbols[s].st_value;
            found.push_back({begin, begin + symbols[s].st_size, owner});
        }
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.begin < b.begin; });
    return found;
}

Owner OwnerOfAddress(std::uintptr_t address) {
    const auto next = std::upper_bound(ranges->begin(), ranges->end(), address,
                                       [](std::uintptr_t a, const FunctionRange& r) { return a < r.begin; });
    if (next == ranges->begin()) return Owner::Other;
    const FunctionRange& range = *std::prev(next);
    return address < range.end ? range.owner : Owner::Other;
}

Owner OwnerOfCaller() {
    if (!counting.load(std::memory_order_relaxed) || inAllocator) return Owner::Other;
    inAllocator = true;
    void* frames[24];
    const int depth = backtrace(frames, static_cast<int>(std::size(frames)));
    Owner owner = Owner::Other;
    for (int i = 1; i < depth && owner == Owner::Other; ++i)
        owner = OwnerOfAddress(reinterpret_cast<std::uintptr_t>(frames[i]) - 1);  // inside the call
    inAllocator = false;
    return owner;
}

std::atomic<std::int64_t>& BytesOf(Owner owner) {
    return owner == Owner::Core ? coreBytes : simBytes;
}

void* Allocate(std::size_t size) {
    const Owner owner = OwnerOfCaller();
    auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + size));
    if (header == nullptr) throw std::bad_alloc();
    header->size = size;
    header->owner = owner;
    if (owner != Owner::Other) {
        const std::int64_t held = BytesOf(owner) += static_cast<std::int64_t>(size);
        if (owner == Owner::Core) {
            ++coreAllocations;
            std::int64_t peak = corePeak.load();
            while (held > peak && !corePeak.compare_exchange_weak(peak, held)) {
            }
        }
    }
    return header + 1;
}

void Free(void* block) noexcept {
    if (block == nullptr) return;
    Header* header = static_cast<Header*>(block) - 1;
    if (header->owner != Owner::Other) BytesOf(header->owner) -= static_cast<std::int64_t>(header->size);
    std::free(header);
}

}  // namespace

void StartCountingAllocations() {
    if (ranges == nullptr) {
        ranges = new std::vector<FunctionRange>(ReadFunctionRanges());
        void* warmUp[1];
        backtrace(warmUp, 1);  // loads the unwinder, which allocates, before counting
    }
    corePeak = coreBytes.load();
    counting = true;
}

void StopCountingAllocations() {
    counting = false;
}

AllocationCount CountedAllocations() {
    return {coreAllocations.load(), coreBytes.load(), simBytes.load(), corePeak.load()};
}

}  // namespace dexlane::bench

// Every allocation of the program goes through the counter. Over-aligned
// allocations keep the library's own functions: nothing here asks for them.
void* operator new(std::size_t size) {
    return dexlane::bench::Allocate(size);
}
void* operator new[](std::size_t size) {
    return dexlane::bench::Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return dexlane::bench::Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* block) noexcept {
    dexlane::bench::Free(block);
}
void operator delete[](void* block) noexcept {
    dexlane::bench::Free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    dexlane::bench::Free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    dexlane::bench::Free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    dexlane::bench::Free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    dexlane::bench::Free(block);
}
