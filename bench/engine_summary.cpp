// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads the JSON that engine_bench writes with --benchmark_out and prints
// the rates as Markdown tables: medians when there were repetitions.
//   engine_summary FILE.json
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "engine_cases.h"

namespace {

// The value of a `"key": value,` line, without quotes; empty when the line
// holds another key.
std::string ValueOf(const std::string& line, const std::string& key) {
    // The tag holds both quotes and the colon, so only that exact key matches and not a longer key
    // that contains it.
    const std::string tag = "\"" + key + "\":";
    const auto at = line.find(tag);
    if (at == std::string::npos)
        return {};
    std::string v = line.substr(at + tag.size());
    // Strips the blanks and opening quote before the value and, below, the closing quote, comma
    // and carriage return after it: `  "items_per_second": 1.25e+06,` gives `1.25e+06`, and
    // `"run_name": "PoseMixed",` gives `PoseMixed`. A value of `""` comes out empty and so reads
    // as no match.
    v.erase(0, v.find_first_not_of(" \""));
    v.erase(v.find_last_not_of(" \",\r") + 1);
    return v;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.json\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "engine_summary: cannot read %s\n", argv[1]);
        return 1;
    }
    // The JSON writer puts one key on each line and closes each run with
    // a line "}" or "},".
    std::map<std::string, double> medians, singles;
    std::string line, runName, runType, aggregate;
    double rate = -1;
    while (std::getline(in, line)) {
        // Each line holds one key, so the first key that matches ends the chain.
        if (std::string v = ValueOf(line, "run_name"); !v.empty())
            runName = v;
        else if (std::string v = ValueOf(line, "run_type"); !v.empty())
            runType = v;
        else if (std::string v = ValueOf(line, "aggregate_name"); !v.empty())
            aggregate = v;
        else if (std::string v = ValueOf(line, "items_per_second"); !v.empty())
            rate = std::stod(v);
        else if (line.find('}') != std::string::npos && !runName.empty()) {
            // A rate of -1 means the run had no items_per_second line, and such a run is dropped.
            if (rate >= 0) {
                // With repetitions, only the median aggregate is kept, not the mean or deviation.
                // Several iteration runs of one name overwrite each other, so the last one stays.
                if (runType == "aggregate" && aggregate == "median")
                    medians[runName] = rate;
                else if (runType == "iteration")
                    singles[runName] = rate;
            }
            // Cleared so that no field of this run carries over into the next one. A brace that
            // closes while no run name is set, such as the end of the context block, stores
            // nothing.
            runName.clear();
            runType.clear();
            aggregate.clear();
            rate = -1;
        }
    }
    // Prefers the median and falls back to the single run. It turns items per second into
    // thousands: 1.25e6 gives 1250. A run that is not there reads 0.
    auto kps = [&](const std::string& name) {
        if (auto it = medians.find(name); it != medians.end())
            return it->second / 1000.0;
        if (auto it = singles.find(name); it != singles.end())
            return it->second / 1000.0;
        return 0.0;
    };

    std::printf("Engine, one thread, CPU time: thousands per second%s\n\n",
                medians.empty() ? "" : " (medians)");
    std::printf("| pose and judge, k/s |");
    for (const Mode& m : Modes)
        std::printf(" %s |", m.name);
    std::printf("\n|---|");
    for (std::size_t i = 0; i < Modes.size(); ++i)
        std::printf("---:|");
    std::printf("\n");
    // 0 stands for "none yet". Runs that read 0 are skipped, so one that is not there can't become
    // the slowest. If no run is found, the table shows 0 and MISSED.
    double lowest = 0;
    for (std::size_t f = 0; f < FamilyLabels.size(); ++f) {
        std::printf("| %s |", FamilyLabels[f]);
        for (std::size_t m = 0; m < Modes.size(); ++m) {
            // The run name is built from the argument names: family 2 with mode 3 gives
            // "PoseAndJudge/family:2/mode:3".
            const double r =
                kps("PoseAndJudge/family:" + std::to_string(f) + "/mode:" + std::to_string(m));
            if (r > 0)
                lowest = lowest == 0 ? r : std::min(lowest, r);
            std::printf(" %.0f |", r);
        }
        std::printf("\n");
    }
    const double mixed = kps("PoseAndJudgeMixed");
    std::printf("\n| engine | k/s | target |\n|---|---:|---|\n");
    std::printf("| pose and judge, families and modes mixed | %.0f | >= 1000 %s |\n", mixed,
                mixed >= 1000 ? "met" : "MISSED");
    std::printf("| pose and judge, slowest family and mode | %.0f | >= 1000 %s |\n", lowest,
                lowest >= 1000 ? "met" : "MISSED");
    std::printf("| of which: posing alone | %.0f | |\n", kps("PoseMixed"));
    std::printf("| of which: judging alone | %.0f | |\n", kps("JudgeMixed"));
    std::printf("| NormaliseMixed, typical answers | %.0f | |\n", kps("NormaliseTypical"));
    // The labels are indexed by the kind argument, 0 to 3, in the order the long texts are made.
    const char* kinds[] = {"entries", "digits", "unit run", "junk"};
    for (int k = 0; k < 4; ++k)
        std::printf("| NormaliseMixed, 500 characters of %s | %.0f | |\n", kinds[k],
                    kps("Normalise500/kind:" + std::to_string(k)));
    return 0;
}
