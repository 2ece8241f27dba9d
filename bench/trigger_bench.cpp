// The trigger stress scene at N = 200, 2000 and 20000 colliders: mean wall-clock microseconds per step
// over steps 101..1100 (radius batches, motion and the overlap pass), and the begin / end counts checked
// against the reference table. Usage: trigger_bench [--reps K] [N ...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/engine/physics/TriggerScenario.hpp"

namespace {

using trigger_scenario::Scene;

struct Run {
    double microsPerStep = 0;
    long long begun = 0, ended = 0;  // steps 101..1100
    long long allBegun = 0, allEnded = 0;
    size_t pairs = 0;
    float x0 = 0, v0 = 0, xLast = 0;
};

Run RunScene(int n) {
    Scene scene{n};
    std::vector<engine::ContactPair> begun, ended;
    Run run;
    begun.reserve(1 << 16);
    ended.reserve(1 << 16);
    const int warmup = trigger_scenario::WARMUP_STEPS;
    const int last = warmup + trigger_scenario::MEASURED_STEPS;
    for (int s = 1; s <= warmup; ++s) {
        begun.clear();
        ended.clear();
        scene.Step(s, begun, ended);
        run.allBegun += static_cast<long long>(begun.size());
        run.allEnded += static_cast<long long>(ended.size());
    }
    std::chrono::steady_clock::duration timed{};
    for (int s = warmup + 1; s <= last; ++s) {
        begun.clear();
        ended.clear();
        const auto start = std::chrono::steady_clock::now();
        scene.Step(s, begun, ended);
        timed += std::chrono::steady_clock::now() - start;
        run.begun += static_cast<long long>(begun.size());
        run.ended += static_cast<long long>(ended.size());
    }
    run.allBegun += run.begun;
    run.allEnded += run.ended;
    run.microsPerStep = std::chrono::duration<double, std::micro>(timed).count() / trigger_scenario::MEASURED_STEPS;
    run.pairs = scene.world.PairCount();
    run.x0 = scene.x[0];
    run.v0 = scene.v[0];
    run.xLast = scene.x[n - 1];
    return run;
}

const char* Verdict(bool ok) { return ok ? "MATCH" : "MISMATCH"; }

bool CheckDraws() {
    const Scene scene{4};
    const bool ok = scene.x[0] == -21.7300835f && scene.y[0] == 0.512041569f && scene.v[0] == -2.66320181f &&
                    scene.radius[0] == 1.30387151f && scene.x[1] == 71.7200546f && scene.y[1] == 0.842586339f &&
                    scene.v[1] == -2.64143443f && scene.x[2] == 52.8646431f && scene.y[2] == 1.1994648f &&
                    scene.v[2] == 2.57265353f && scene.radius[2] == 1.35236919f && scene.x[3] == 40.0588455f &&
                    scene.y[3] == 1.91285288f && scene.v[3] == 2.64411378f;
    std::printf("draws of colliders 0..3: %s\n", Verdict(ok));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    int reps = 3;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--reps") == 0 && i + 1 < argc) {
            reps = std::max(1, std::atoi(argv[++i]));
        } else {
            sizes.push_back(std::atoi(argv[i]));
        }
    }
    if (sizes.empty()) sizes = {200, 2000, 20000};

    bool allOk = CheckDraws();
    std::printf("%7s %12s %12s %10s %10s %10s  %s\n", "N", "us/step", "best", "begun", "ended", "pairs",
                "reference");
    for (int n : sizes) {
        std::vector<double> times;
        Run run;
        for (int r = 0; r < reps; ++r) {
            run = RunScene(n);
            times.push_back(run.microsPerStep);
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        const trigger_scenario::Reference* ref = nullptr;
        for (const auto& candidate : trigger_scenario::REFERENCES) {
            if (candidate.n == n) ref = &candidate;
        }
        const bool consistent = static_cast<long long>(run.pairs) == run.allBegun - run.allEnded;
        std::string verdict = "none";
        if (ref) {
            const bool ok = run.begun == ref->begun && run.ended == ref->ended &&
                            static_cast<long long>(run.pairs) == ref->pairsAtEnd;
            verdict = Verdict(ok);
            if (!ok) {
                allOk = false;
                verdict += " (want " + std::to_string(ref->begun) + " / " + std::to_string(ref->ended) + " / " +
                           std::to_string(ref->pairsAtEnd) + ")";
            }
        }
        std::printf("%7d %12.1f %12.1f %10lld %10lld %10zu  %s\n", n, median, times.front(), run.begun, run.ended,
                    run.pairs, verdict.c_str());
        if (!consistent) {
            allOk = false;
            std::printf("        pairs %zu != all begun %lld - all ended %lld: MISMATCH\n", run.pairs, run.allBegun,
                        run.allEnded);
        }
        if (n == 2000) {
            const bool ok = run.x0 == -29.6788368f && run.v0 == 2.66320181f && run.xLast == 186.865204f;
            std::printf("        after step 1100: x[0]=%.9g v[0]=%.9g x[1999]=%.9g: %s\n", run.x0, run.v0,
                        run.xLast, Verdict(ok));
            allOk = allOk && ok;
        }
    }
    return allOk ? 0 : 1;
}
