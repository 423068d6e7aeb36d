// The undo history on a page of 1 000 000 path segments carrying 1 000 labels drawn by the labels
// tool, all on the one layer: the commit of a step of the tool (one more label drawn, or a label
// taken up by its pole and drawn again), and the undo and the redo of such a step. Each reports
// its p50 and p99 per call; the commits also the heap a step keeps and the art records it made.
// Beside them, the first snapshot of such a page, which copies it whole.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>

#include "CallTimes.h"
#include "LabelledHost.h"
#include "RandomWalks.h"
#include "ToolLabels.h"
#include "core/Host.h"
#include "document/DocumentSnapshot.h"

namespace {

using Clock = bench::CallTimes::Clock;
using Times = bench::CallTimes;

constexpr int kSegments = 1'000'000;
// The labels the commits draw lie above those of ToolLabels.h, each this far from its tip.
constexpr float kStepsBottom = 560, kStepsTop = 800;
constexpr host::RealPoint kStepReach{40, 30};
constexpr int kStepDragSteps = 3;

struct Session : bench::LabelledHost {
    std::mt19937 random{11};

    Session() : LabelledHost("undo", kSegments) { host->CommitStep(); }

    // One gesture of the tool from `from` to `to`, sent as the tool's messages: the host's
    // MouseUp would commit it.
    void Gesture(host::RealPoint from, host::RealPoint to) {
        host->SendTool(host::kSelectorMouseDown, from, 0);
        for (int s = 1; s <= kStepDragSteps; ++s) {
            const float f = static_cast<float>(s) / kStepDragSteps;
            host->SendTool(host::kSelectorMouseDrag, {from.x + f * (to.x - from.x), from.y + f * (to.y - from.y)}, 0);
        }
        host->SendTool(host::kSelectorMouseUp, to, 0);
    }
    // A label drawn above the others, not committed.
    host::RealPoint NewLabel() {
        std::uniform_real_distribution<float> x(0, bench::kPageWidth - kStepReach.x), y(kStepsBottom, kStepsTop);
        const host::RealPoint tip{x(random), y(random)};
        Gesture(tip, {tip.x + kStepReach.x, tip.y + kStepReach.y});
        return tip;
    }
};

Session& Shared() {
    static Session session;
    return session;
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// A history of no step on the document as it is (its last snapshot taken again, not copied), so
// that the steps the benchmark adds are kept without letting the oldest go.
void NewHistory(emu::Host& host) { host.SetDocument(host.TakeDocument()); }

// Counters of the commits that added a step: the heap each step keeps and the art records it
// made, on average.
struct StepCosts {
    double bytes = 0;
    double arts = 0;
    int steps = 0;
    void Add(emu::Host& host, std::size_t undoBefore, std::size_t heapBefore) {
        if (host.History().UndoSteps() <= undoBefore) return;
        bytes += static_cast<double>(HeapInUse()) - static_cast<double>(heapBefore);
        arts += static_cast<double>(host.CurrentDocument()->LastSnapshot()->madeArts);
        ++steps;
    }
    void Report(benchmark::State& state) const {
        if (steps == 0) return;
        state.counters["step_bytes"] = bytes / steps;
        state.counters["step_arts"] = arts / steps;
    }
};

// The commit of a step that drew one more label.
void BM_CommitNewLabel(benchmark::State& state) {
    Session& session = Shared();
    NewHistory(*session.host);
    Times times;
    StepCosts costs;
    for (auto _ : state) {
        state.PauseTiming();
        session.NewLabel();
        const std::size_t undo = session.host->History().UndoSteps();
        const std::size_t heap = HeapInUse();
        state.ResumeTiming();
        const auto start = Clock::now();
        session.host->CommitStep();
        times.Add(start, Clock::now());
        costs.Add(*session.host, undo, heap);
    }
    times.Report(state);
    costs.Report(state);
}
BENCHMARK(BM_CommitNewLabel)->Unit(benchmark::kMicrosecond)->Iterations(emu::UndoHistory::kMaxSteps);

// The commit of a step that took a label up by its pole and drew it again elsewhere: a label
// drawn and committed first, then its pole pressed half-way and dragged.
void BM_CommitLabelTakenUp(benchmark::State& state) {
    Session& session = Shared();
    NewHistory(*session.host);
    Times times;
    StepCosts costs;
    for (auto _ : state) {
        state.PauseTiming();
        const host::RealPoint tip = session.NewLabel();
        session.host->CommitStep();
        const host::RealPoint pole{tip.x + kStepReach.x / 2, tip.y + kStepReach.y / 2};
        session.Gesture(pole, {pole.x + kStepReach.x, pole.y - kStepReach.y});
        const std::size_t undo = session.host->History().UndoSteps();
        const std::size_t heap = HeapInUse();
        state.ResumeTiming();
        const auto start = Clock::now();
        session.host->CommitStep();
        times.Add(start, Clock::now());
        costs.Add(*session.host, undo, heap);
    }
    times.Report(state);
    costs.Report(state);
}
BENCHMARK(BM_CommitLabelTakenUp)->Unit(benchmark::kMicrosecond)->Iterations(emu::UndoHistory::kMaxSteps / 2);

// The undo of the last step (a label drawn), then its redo, each timed alone.
void BM_UndoLabelStep(benchmark::State& state) {
    Session& session = Shared();
    session.NewLabel();
    session.host->CommitStep();
    Times times;
    const emu::Art* const& top = session.host->CurrentDocument()->Layers()[0]->group->top;
    for (auto _ : state) {
        const emu::Art* label = top;
        const auto start = Clock::now();
        if (!session.host->Undo()) state.SkipWithError("nothing to undo");
        times.Add(start, Clock::now());
        if (top == label) state.SkipWithError("the label is still there");
        state.PauseTiming();
        session.host->Redo();
        state.ResumeTiming();
    }
    times.Report(state);
}
BENCHMARK(BM_UndoLabelStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_RedoLabelStep(benchmark::State& state) {
    Session& session = Shared();
    Times times;
    for (auto _ : state) {
        state.PauseTiming();
        session.host->Undo();
        state.ResumeTiming();
        const auto start = Clock::now();
        if (!session.host->Redo()) state.SkipWithError("nothing to redo");
        times.Add(start, Clock::now());
    }
    times.Report(state);
}
BENCHMARK(BM_RedoLabelStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The first snapshot of a page of 1 000 000 segments, which copies it all: its time, the heap it
// keeps and, beside it, the heap of the document itself.
void BM_FirstSnapshot(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const std::size_t empty = HeapInUse();
        auto document = std::make_unique<emu::Document>(emu::SharedTextLayout(), host::kDocumentRgb, bench::kPageWidth,
                                                        bench::kPageHeight);
        bench::AddRandomWalks(*document, kSegments);
        const std::size_t drawn = HeapInUse();
        state.ResumeTiming();
        std::shared_ptr<const emu::DocumentSnapshot> snapshot = document->TakeSnapshot();
        state.PauseTiming();
        state.counters["document_bytes"] = static_cast<double>(drawn - empty);
        state.counters["snapshot_bytes"] = static_cast<double>(HeapInUse() - drawn);
        snapshot.reset();
        document.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstSnapshot)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
