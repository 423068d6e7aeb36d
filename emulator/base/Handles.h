// The one way the host turns its records into opaque handles and back: a handle is the
// record's number, and numbers start at 1, so that a null handle designates nothing. A record
// kept by position in a table has the number position + 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace emu {

// The handle of the record numbered `number` (1 and up).
template <typename Handle>
Handle HandleOfNumber(std::uint64_t number) {
    return reinterpret_cast<Handle>(static_cast<std::uintptr_t>(number));
}

// The number a handle carries; 0 for a null handle.
template <typename Handle>
std::uint64_t NumberOfHandle(Handle handle) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
}

// The handle of the entry at `position` in a table.
template <typename Handle>
Handle HandleOfPosition(std::size_t position) {
    return HandleOfNumber<Handle>(static_cast<std::uint64_t>(position) + 1);
}

// The position a handle designates in a table of `size` entries; none for null or past the end.
template <typename Handle>
std::optional<std::size_t> PositionOfHandle(Handle handle, std::size_t size) {
    const std::uint64_t number = NumberOfHandle(handle);
    if (number == 0 || number > size) return std::nullopt;
    return static_cast<std::size_t>(number - 1);
}

// The entry of `table` a handle designates; null for a stale or null handle.
template <typename T, typename Handle>
T* EntryOfHandle(std::vector<T>& table, Handle handle) {
    const auto position = PositionOfHandle(handle, table.size());
    return position ? &table[*position] : nullptr;
}

}  // namespace emu
