// The desktop host on a page of 1 000 000 path segments carrying 1 000 labels, offscreen, as a
// person uses it: a hover (the mouse move sent to the canvas: cursor tracking, the annotation pass,
// the canvas painted again), a drag step of a label being drawn (the tool's drag, the changed part
// of the picture drawn again, painted), a zoom and a scroll shown, and a keystroke in the panel's
// free text (the plug-in's notification, the pending label redrawn, the panel's widgets following
// the model, the canvas painted). Each reports p50 and p99 per call.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QtTest/QTest>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>

#include "CallTimes.h"
#include "DesktopApp.h"
#include "RandomWalks.h"
#include "ToolLabels.h"

namespace {

namespace fs = std::filesystem;
using Clock = bench::CallTimes::Clock;
using Times = bench::CallTimes;

constexpr int kSegments = 1'000'000;
constexpr const char* kTool = "Zidede Tool";
constexpr float kWalkStroke = 0.5f;
constexpr int kWindowWidth = 1280, kWindowHeight = 960;
// The label dragged: pressed here, its drag steps jiggling about a point up and to the right.
constexpr host::RealPoint kDragTip{300, 600};
constexpr host::RealPoint kDragTarget{360, 680};
constexpr double kDragJiggle = 6;  // pixels
// The panel's text kind list, its free text entry, and the free text field.
constexpr std::int32_t kTextKindItem = 37, kFreeTextKind = 1, kFreeTextItem = 48;
// Zoom steps taken in turn, and the scroll step, in view pixels.
constexpr double kZoomA = 1, kZoomB = 1.5;
constexpr int kScrollStep = 40;

struct Desktop {
    fs::path folder = fs::temp_directory_path() / ("zidede-bench-desktop-" + std::to_string(::getpid()));
    std::unique_ptr<desk::DesktopApp> app;

    Desktop() {
        fs::create_directories(folder);
        desk::DesktopOptions options;
        options.pluginsDir = ZIDEDE_PLUGINS_DIR;
        options.preferencesFile = folder / "preferences.json";
        app = std::make_unique<desk::DesktopApp>(options);
        app->Window().resize(kWindowWidth, kWindowHeight);
        app->Window().show();
        if (!QTest::qWaitForWindowExposed(&app->Window())) throw std::runtime_error("the window is not shown");
        emu::Host& host = app->Core();
        bench::AddRandomWalks(*host.CurrentDocument(), kSegments);
        // Drawn as artwork is: a thin black stroke.
        for (emu::Art* walk = host.CurrentDocument()->Layers()[0]->group->top; walk != nullptr; walk = walk->below) {
            host::PathStyle style;
            style.strokePaint = true;
            style.stroke.width = kWalkStroke;
            host.CurrentDocument()->SetStyle(*walk, style);
        }
        host.SelectTool(kTool);
        bench::DrawLabels(host, bench::kLabels);
        host.CommitStep();
        app->Window().CanvasView().ToolChanged();
        app->Window().CanvasView().DocumentChanged();
        app->Window().CanvasView().FitPage();
        PaintWhole();
    }
    ~Desktop() {
        app.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    QWidget* Viewport() { return app->Window().CanvasView().viewport(); }
    void Mouse(QEvent::Type type, QPointF pixel, bool held) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, pixel, Viewport()->mapToGlobal(pixel), button, held ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &event);
    }
    // Frames painted until the picture is whole.
    void PaintWhole() {
        do Paint();
        while (app->Window().CanvasView().Renderer().Pending());
    }
    // The canvas painted now, as the next frame would paint it; painted it must be.
    void Paint() {
        const std::int64_t paints = app->Window().CanvasView().Paints();
        Viewport()->repaint();
        if (app->Window().CanvasView().Paints() == paints) throw std::runtime_error("the canvas was not painted");
    }
};

Desktop& Shared() {
    static Desktop desktop;
    return desktop;
}

void BM_DesktopHover(benchmark::State& state) {
    Desktop& desktop = Shared();
    std::mt19937 random(7);
    std::uniform_real_distribution<double> h(0, desktop.Viewport()->width()), v(0, desktop.Viewport()->height());
    Times times;
    for (auto _ : state) {
        const QPointF pixel(h(random), v(random));
        const auto start = Clock::now();
        desktop.Mouse(QEvent::MouseMove, pixel, false);
        desktop.Paint();
        times.Add(start, Clock::now());
    }
    times.Report(state);
}
BENCHMARK(BM_DesktopHover)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_DesktopDragStep(benchmark::State& state) {
    Desktop& desktop = Shared();
    desk::Canvas& canvas = desktop.app->Window().CanvasView();
    const QPointF tip = canvas.ToPixel(kDragTip), target = canvas.ToPixel(kDragTarget);
    desktop.Mouse(QEvent::MouseMove, tip, false);
    desktop.Mouse(QEvent::MouseButtonPress, tip, true);
    Times times;
    std::int64_t step = 0;
    for (auto _ : state) {
        const double jiggle = (step++ % 2 == 0) ? kDragJiggle : -kDragJiggle;
        const auto start = Clock::now();
        desktop.Mouse(QEvent::MouseMove, target + QPointF(jiggle, jiggle / 2), true);
        desktop.PaintWhole();
        times.Add(start, Clock::now());
    }
    state.counters["drawn_px"] = double(canvas.Renderer().LastDrawnPixels());
    desktop.Mouse(QEvent::MouseButtonRelease, target, false);
    times.Report(state);
}
BENCHMARK(BM_DesktopDragStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// A zoom shown: the first frame after it (the picture scaled, its middle tiles drawn sharp), and
// the picture drawn whole.
void Zoom(benchmark::State& state, bool whole) {
    Desktop& desktop = Shared();
    desk::Canvas& canvas = desktop.app->Window().CanvasView();
    Times times;
    bool flip = false;
    for (auto _ : state) {
        const auto start = Clock::now();
        canvas.SetZoom((flip = !flip) ? kZoomB : kZoomA);
        if (whole)
            desktop.PaintWhole();
        else
            desktop.Paint();
        times.Add(start, Clock::now());
        state.PauseTiming();
        desktop.PaintWhole();
        state.ResumeTiming();
    }
    times.Report(state);
}
void BM_DesktopZoomShown(benchmark::State& state) { Zoom(state, false); }
// Each zoom is followed, untimed, by the picture drawn whole: a fixed count of them.
constexpr int kZoomsShown = 40, kZoomsWhole = 10;
BENCHMARK(BM_DesktopZoomShown)->Unit(benchmark::kMillisecond)->Iterations(kZoomsShown);
void BM_DesktopZoomWhole(benchmark::State& state) { Zoom(state, true); }
BENCHMARK(BM_DesktopZoomWhole)->Unit(benchmark::kMillisecond)->Iterations(kZoomsWhole);

void BM_DesktopScroll(benchmark::State& state) {
    Desktop& desktop = Shared();
    desk::Canvas& canvas = desktop.app->Window().CanvasView();
    canvas.SetZoom(kZoomB);
    desktop.PaintWhole();
    Times times;
    bool back = false;
    for (auto _ : state) {
        QScrollBar* bar = canvas.verticalScrollBar();
        const auto start = Clock::now();
        bar->setValue(bar->value() + ((back = !back) ? kScrollStep : -kScrollStep));
        desktop.PaintWhole();
        times.Add(start, Clock::now());
    }
    times.Report(state);
    state.counters["drawn_px"] = double(canvas.Renderer().LastDrawnPixels());
}
BENCHMARK(BM_DesktopScroll)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DesktopPanelKeystroke(benchmark::State& state) {
    Desktop& desktop = Shared();
    desk::MainWindow& window = desktop.app->Window();
    window.SyncWithHost();
    desk::DialogView* panel = window.Panel().View();
    if (panel == nullptr) throw std::runtime_error("no panel");
    panel->Act(emu::DialogAction::ChooseEntry(kTextKindItem, kFreeTextKind));
    auto* field = qobject_cast<QLineEdit*>(panel->WidgetOf(kFreeTextItem));
    if (field == nullptr) throw std::runtime_error("the free text is no field");
    field->setFocus();
    field->end(false);
    Times times;
    std::int64_t key = 0;
    for (auto _ : state) {
        // A letter typed, then taken back: the text stays short.
        const bool typed = key++ % 2 == 0;
        const auto start = Clock::now();
        if (typed)
            QTest::keyClick(field, Qt::Key_A);
        else
            QTest::keyClick(field, Qt::Key_Backspace);
        desktop.PaintWhole();
        times.Add(start, Clock::now());
    }
    times.Report(state);
}
BENCHMARK(BM_DesktopPanelKeystroke)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
