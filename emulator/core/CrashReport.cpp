/*
 * Names the plug-in call that was running when a fatal signal arrives, then lets the signal take
 * its former course. Each PluginCallInProgress prepares its texts up front and links itself on top
 * of a stack headed by gCall, so the handler only has to read, copy and write. InstallCrashReport
 * saves the former actions in gFound, and OnFatalSignal puts one back by the same index.
 */
#include "core/CrashReport.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <iterator>

namespace emu {
namespace {

constexpr int kReportedSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t kSignalCount = std::size(kReportedSignals);
constexpr std::size_t kAlternateStackBytes = 64 * 1024;
// The longest line fits: 45 bytes of fixed text, 127 of plug-in, 255 of message and 11 of number
// make 438.
constexpr std::size_t kLineBytes = 512;
constexpr std::size_t kNumberBytes = 12;  // a 32-bit number, its sign and the zero
constexpr unsigned kDecimal = 10;

// The action each report stands in front of, by position in kReportedSignals.
struct sigaction gFound[kSignalCount];
std::atomic<const PluginCallInProgress*> gCall{nullptr};
static_assert(std::atomic<const PluginCallInProgress*>::is_always_lock_free, "the handler reads it");
alignas(16) char gAlternateStack[kAlternateStackBytes];
std::atomic<bool> gAlternateStackGiven{false};

// Copies `text` (null is empty) after the `*length` bytes of `out`, cut to `capacity` with its zero.
void Append(char* out, std::size_t* length, std::size_t capacity, const char* text) noexcept {
    if (text == nullptr) return;
    while (*text != '\0' && *length + 1 < capacity) out[(*length)++] = *text++;
    out[*length] = '\0';
}

// Digits are filled in from the end, so 11 becomes "11" at text + 9. Negating as unsigned keeps
// the lowest int from overflowing.
void AppendNumber(char* out, std::size_t* length, std::size_t capacity, int number) noexcept {
    char text[kNumberBytes];
    std::size_t at = kNumberBytes - 1;
    text[at] = '\0';
    unsigned value = number < 0 ? 0U - static_cast<unsigned>(number) : static_cast<unsigned>(number);
    do {
        text[--at] = static_cast<char>('0' + value % kDecimal);
        value /= kDecimal;
    } while (value != 0);
    if (number < 0) text[--at] = '-';
    Append(out, length, capacity, text + at);
}

void OnFatalSignal(int signal, siginfo_t* info, void*) {
    // The action found may return to the interrupted code, which must see its own errno.
    const int savedErrno = errno;
    if (const PluginCallInProgress* call = gCall.load(std::memory_order_acquire)) {
        char line[kLineBytes];
        std::size_t length = 0;
        Append(line, &length, kLineBytes, "zidede-host: the plug-in ");
        Append(line, &length, kLineBytes, call->Plugin());
        Append(line, &length, kLineBytes, " died in ");
        Append(line, &length, kLineBytes, call->Message());
        Append(line, &length, kLineBytes, " (signal ");
        AppendNumber(line, &length, kLineBytes, signal);
        Append(line, &length, kLineBytes, ")\n");
        if (write(STDERR_FILENO, line, length) < 0) {
            // Nothing else can be told.
        }
    }
    const auto* slot = std::find(std::begin(kReportedSignals), std::end(kReportedSignals), signal);
    // Must come before the raise and the return, or the signal would land here again.
    if (slot != std::end(kReportedSignals)) sigaction(signal, &gFound[slot - std::begin(kReportedSignals)], nullptr);
    // A fault happens again on return, under the action found; a signal sent is sent again.
    if (info == nullptr || info->si_code <= 0) raise(signal);
    errno = savedErrno;
}

// Keeps a second install from saving this handler as the action found, which would make it hand
// signals to itself endlessly.
bool IsReport(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) != 0 && action.sa_sigaction == &OnFatalSignal;
}

void GiveAlternateStack() {
    stack_t current{};
    if (sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) == 0) return;
    // There is one buffer, and two threads must not run handlers on the same stack.
    if (gAlternateStackGiven.exchange(true)) return;  // another thread has it
    stack_t stack{};
    stack.ss_sp = gAlternateStack;
    stack.ss_size = sizeof gAlternateStack;
    sigaltstack(&stack, nullptr);
}

// Copies `text` (null is empty) into `out`, cut to `capacity` bytes with its zero.
void CopyText(char* out, std::size_t capacity, std::string_view text) noexcept {
    const std::size_t length = std::min(text.size(), capacity - 1);
    std::copy_n(text.data(), length, out);
    out[length] = '\0';
}

}  // namespace

PluginCallInProgress::PluginCallInProgress(std::string_view plugin, const char* caller, const char* selector) noexcept {
    CopyText(plugin_, kTextBytes, plugin);
    std::size_t length = 0;
    Append(message_, &length, kTextBytes, caller);
    if (selector != nullptr) {
        // The extra byte keeps the slash even when the caller is cut: 127 characters, the slash at
        // index 127, then up to 127 of selector.
        Append(message_, &length, kTextBytes + 1, "/");
        Append(message_, &length, sizeof message_, selector);
    }
    outer_ = gCall.load(std::memory_order_relaxed);
    // Published last, with release order, so the handler finds both texts and outer_ complete.
    gCall.store(this, std::memory_order_release);
}

PluginCallInProgress::~PluginCallInProgress() { gCall.store(outer_, std::memory_order_release); }

const PluginCallInProgress* PluginCallInProgress::Current() noexcept { return gCall.load(std::memory_order_acquire); }

bool InstallCrashReport() {
    GiveAlternateStack();
    bool installed = true;
    for (std::size_t i = 0; i < kSignalCount; ++i) {
        struct sigaction current {};
        if (sigaction(kReportedSignals[i], nullptr, &current) != 0) {
            installed = false;
            continue;
        }
        if (IsReport(current)) continue;
        // Saved before the handler goes in, since a signal may arrive at once and need it.
        gFound[i] = current;
        struct sigaction report {};
        report.sa_sigaction = &OnFatalSignal;
        report.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&report.sa_mask);
        if (sigaction(kReportedSignals[i], &report, nullptr) != 0) installed = false;
    }
    return installed;
}

}  // namespace emu
