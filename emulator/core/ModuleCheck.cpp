/*
 * Decides from a file's status, ELF header and program headers whether it could be loaded here,
 * and returns the first problem found as text, or an empty string. The path is tested first, then
 * the opened descriptor, the header and last the segments. The order matters: later steps rely on
 * what earlier ones proved, so the program header table is read only once its entry size and its
 * range in the file are known to be good.
 */
#include "core/ModuleCheck.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace emu {
namespace {

#if defined(__x86_64__)
constexpr std::uint16_t kHostMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr std::uint16_t kHostMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr std::uint16_t kHostMachine = EM_386;
#elif defined(__arm__)
constexpr std::uint16_t kHostMachine = EM_ARM;
#elif defined(__riscv)
constexpr std::uint16_t kHostMachine = EM_RISCV;
#elif defined(__powerpc64__)
constexpr std::uint16_t kHostMachine = EM_PPC64;
#elif defined(__s390x__)
constexpr std::uint16_t kHostMachine = EM_S390;
#else
#error "the module check needs this machine's ELF machine number"
#endif
// Taken from the pointer size, as ElfW does for the header types below, so a file that passes the
// class check has the layout those types expect.
constexpr unsigned char kHostClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kHostEncoding = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
constexpr const char* kHostBits = kHostClass == ELFCLASS64 ? "64-bit" : "32-bit";
constexpr const char* kHostOrder = kHostEncoding == ELFDATA2LSB ? "little-endian" : "big-endian";

using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);
using SectionHeader = ElfW(Shdr);

// The error number is passed in, not read here, because building the strings may change errno.
std::string Reason(const char* what, int error) { return std::string(what) + " (" + std::strerror(error) + ")"; }

// What a file that is not a regular one is, from its mode.
std::string NotRegular(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder, not a module";
    if (S_ISFIFO(mode)) return "not a regular file (a FIFO)";
    if (S_ISSOCK(mode)) return "not a regular file (a socket)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "not a regular file (a device)";
    return "not a regular file";
}

// Owns a descriptor and closes it on whichever return the check takes. The negative number of a
// failed open is held but not closed; copying is barred because two owners would close the same
// number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads `bytes` bytes at `offset`; false at a read error or the end of the file first.
bool ReadAt(int fd, void* out, std::size_t bytes, std::uint64_t offset) {
    auto* cursor = static_cast<char*>(out);
    while (bytes > 0) {
        // pread may return fewer bytes than asked, so the loop goes on from there: 64 wanted and
        // 40 got leaves 24 at offset + 40.
        const ssize_t got = pread(fd, cursor, bytes, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        // Zero means the end of the file; without this test the loop would never finish.
        if (got <= 0) return false;
        cursor += got;
        bytes -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

std::string PastTheEnd(const char* what, std::uint64_t end, std::uint64_t size) {
    return "truncated: " + std::string(what) + " ends at byte " + std::to_string(end) + ", the file at " +
           std::to_string(size);
}

// Whether `length` bytes from `offset` fit in a file of `size` bytes; `end` receives where they
// end, saturated when that overflows.
bool Fits(std::uint64_t offset, std::uint64_t length, std::uint64_t size, std::uint64_t* end) {
    *end = offset > UINT64_MAX - length ? UINT64_MAX : offset + length;
    // Ending exactly at the end of the file is fine: offset 64 and length 56 end at 120, which
    // fits a file of 120 bytes but not one of 119.
    return *end <= size;
}

// The ELF header's verdict, before any table is read.
std::string HeaderProblem(const Header& header, std::uint64_t size) {
    // Class and encoding are single bytes, readable before the layout and byte order are known.
    // The later fields are not: ET_DYN, 3, would read as 768 from a file of the other byte order.
    if (header.e_ident[EI_CLASS] != kHostClass)
        return std::string("not a ") + kHostBits + " module (ELF class " + std::to_string(header.e_ident[EI_CLASS]) +
               ")";
    if (header.e_ident[EI_DATA] != kHostEncoding)
        return std::string("not a ") + kHostOrder + " module (ELF data encoding " +
               std::to_string(header.e_ident[EI_DATA]) + ")";
    if (header.e_type != ET_DYN) return "not a shared object (ELF type " + std::to_string(header.e_type) + ")";
    if (header.e_machine != kHostMachine)
        return "built for another machine (ELF machine " + std::to_string(header.e_machine) + ", the host's is " +
               std::to_string(kHostMachine) + ")";
    if (header.e_phnum == 0) return "damaged: no program headers";
    // PN_XNUM means the real count is kept elsewhere, so e_phnum cannot size the table. The entry
    // size must match because the table is read straight into an array of ProgramHeader.
    if (header.e_phnum == PN_XNUM || header.e_phentsize != sizeof(ProgramHeader))
        return "damaged: program headers of an unknown form";
    if (header.e_shnum != 0 && header.e_shentsize != sizeof(SectionHeader))
        return "damaged: section headers of an unknown form";
    std::uint64_t end = 0;
    // Entry counts and sizes are 16-bit: their products cannot overflow.
    if (!Fits(header.e_phoff, std::uint64_t{header.e_phnum} * header.e_phentsize, size, &end))
        return PastTheEnd("its program header table", end, size);
    // Linkers commonly put this table near the end, so it readily shows a file cut short. With no
    // sections and offset 0 the range is empty and fits.
    if (!Fits(header.e_shoff, std::uint64_t{header.e_shnum} * header.e_shentsize, size, &end))
        return PastTheEnd("its section header table", end, size);
    return {};
}

}  // namespace

std::string ModuleProblem(const std::filesystem::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) {
        // Saved at once, as the lstat below may overwrite errno.
        const int error = errno;
        struct stat link {};
        // stat follows links and lstat does not, so a path missing to the first but a link to the
        // second has lost its target.
        if (error == ENOENT && lstat(file.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) return "a link to nothing";
        return Reason("cannot read", error);
    }
    // Tested before opening, since opening a device can have effects of its own.
    if (!S_ISREG(status.st_mode)) return NotRegular(status.st_mode);
    // Not blocking: what is opened may have become a FIFO since.
    const Descriptor fd(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return Reason("cannot read", errno);
    // The path may name another file by now, so type and size are taken again from the descriptor,
    // which stays with the file being read.
    if (fstat(fd.get(), &status) != 0) return Reason("cannot read", errno);
    if (!S_ISREG(status.st_mode)) return NotRegular(status.st_mode);
    const auto size = static_cast<std::uint64_t>(status.st_size);

    Header header{};
    const bool whole = size >= sizeof header;
    // A file shorter than the header is read as far as it goes and the rest stays zero, so a short
    // text file is reported as not ELF and one with the ELF magic as truncated. An empty file
    // reads nothing here and fails the magic test.
    if (!ReadAt(fd.get(), &header, whole ? sizeof header : static_cast<std::size_t>(size), 0))
        return "cannot read its ELF header";
    if (size < SELFMAG || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return "not an ELF file";
    if (!whole) return "truncated: " + std::to_string(size) + " bytes, shorter than an ELF header";
    if (std::string problem = HeaderProblem(header, size); !problem.empty()) return problem;

    // Every segment's bytes in the file, where the loader maps them from.
    std::vector<ProgramHeader> segments(header.e_phnum);
    // HeaderProblem has ruled out a zero count, another entry size and a table past the end, so a
    // failure here is a read error or a file that has shrunk since.
    if (!ReadAt(fd.get(), segments.data(), segments.size() * sizeof(ProgramHeader), header.e_phoff))
        return "cannot read its program headers";
    for (const ProgramHeader& segment : segments) {
        std::uint64_t end = 0;
        // A segment with no bytes in the file, such as one of zeroed data only, has nothing to be
        // cut off, so its offset is not checked.
        if (segment.p_filesz != 0 && !Fits(segment.p_offset, segment.p_filesz, size, &end))
            return PastTheEnd("a segment", end, size);
    }
    return {};
}

}  // namespace emu
