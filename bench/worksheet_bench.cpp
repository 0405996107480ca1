// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Worksheets: drawing a 40-task sheet with its key, laying it out, writing
// the whole PDF (the target: at most 0.2 s and 50 kB), and one preview image
// as the window draws it after each change; and a class set of four groups.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>

#include "paper/sheet_painter.h"
#include "worksheet/layout.h"

namespace {

worksheet::Choices Forty(std::uint32_t number, bool split, bool decimal) {
    worksheet::Choices choices;
    choices.Selected.fill(true);
    choices.TaskCount = worksheet::MaxTasks;
    choices.Number = number;
    choices.SplitMode = split;
    choices.DecimalMode = decimal;
    return choices;
}

void MakeSheet(benchmark::State& state) {
    std::uint32_t number = 1;
    for (auto _ : state) {
        auto pages = worksheet::LayOut(worksheet::MakeSheet(Forty(number++, true, true)));
        benchmark::DoNotOptimize(pages);
    }
}
BENCHMARK(MakeSheet)->Unit(benchmark::kMillisecond);

// The command line's work after start-up: sheet, layout and PDF. The PDF's
// size goes out as a counter.
void WriteFortyTaskPdf(benchmark::State& state) {
    std::uint32_t number = 1;
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const auto pages = worksheet::LayOut(
            worksheet::MakeSheet(Forty(number++, state.range(0) != 0, state.range(1) != 0)));
        paper::WritePdf(pages, buffer, QStringLiteral("Arbeitsblatt"));
        bytes = std::max(bytes, buffer.size());
    }
    state.counters["pdf_bytes_max"] = static_cast<double>(bytes);
}
BENCHMARK(WriteFortyTaskPdf)
    ->ArgNames({"zerlegen", "komma"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void PreviewPage(benchmark::State& state) {
    std::uint32_t number = 1;
    for (auto _ : state) {
        const auto pages = worksheet::LayOut(worksheet::MakeSheet(Forty(number++, false, true)));
        QImage image = paper::RenderPage(pages[0], 420);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(PreviewPage)->Unit(benchmark::kMillisecond);

// A class set: 4 groups of 40 tasks over all families, each group's pages
// and all keys, painted into one PDF in memory (the target: at most 0.3 s
// and 150 kB). With limits the draws that do not fit are thrown away, so
// the limited case is the slower one.
void WriteClassSetPdf(benchmark::State& state) {
    std::uint32_t number = 1;
    qint64 bytes = 0;
    for (auto _ : state) {
        worksheet::Choices choices = Forty(number++, state.range(0) != 0, true);
        choices.Groups = worksheet::MaxGroups;
        if (state.range(1) != 0) {
            choices.Limit.MaxDigits = 6;
            choices.Limit.MaxDecimals = 3;
        }
        const worksheet::Document document =
            worksheet::LayOutClassSet(worksheet::MakeClassSet(choices));
        std::vector<worksheet::Page> pages = document.Tasks;
        pages.insert(pages.end(), document.Key.begin(), document.Key.end());
        bytes = std::max(bytes, paper::PdfBytes(pages, QStringLiteral("Klassensatz")).size());
    }
    state.counters["pdf_bytes_max"] = static_cast<double>(bytes);
}
BENCHMARK(WriteClassSetPdf)
    ->ArgNames({"zerlegen", "grenzen"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
