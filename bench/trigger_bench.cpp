// The trigger stress scene at N = 200, 2000 and 20000 colliders: mean wall-clock microseconds per step
// over steps 101..1100 (radius batches, motion and the overlap pass), and the begin / end counts checked
// against the reference table. Beside it, in the same run, a plain sort-and-sweep of the same scene (a
// persistent order kept by insertion sort, the exact tests in the sweep, the pairs as a sorted vector
// of keys diffed against the previous step's) as a yardstick, up to N = 2000. Each size runs K times
// (3 unless told): the median and best of the K means, and the processor time of the median run. At
// N = 200 it prints the figure against the goal: at or below the scene's reference sort-and-sweep
// (8.1 us) and 25 times faster than Box2D's 186 us (7.44 us), both measured on the development
// machine. Usage: trigger_bench [--reps K] [N ...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <iterator>
#include <ctime>
#include <string>
#include <vector>

#include "bench/peers/Box2dTriggers.hpp"
#include "tests/engine/physics/TriggerScenario.hpp"

namespace {

using trigger_scenario::Scene;

// The goal at N = 200 (microseconds per step).
constexpr double REFERENCE_SWEEP_US = 8.1;
constexpr double BOX2D_US = 186.0;
constexpr double BOX2D_FACTOR = 25.0;
constexpr int BOX2D_RUNS = 9;  // at about 0.2 s a run

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

struct Run {
    double microsPerStep = 0;
    double cpuMicrosPerStep = 0;  // processor time of the same steps (not counting waits for a core)
    long long begun = 0, ended = 0;  // steps 101..1100
    long long allBegun = 0, allEnded = 0;
    size_t pairs = 0;
    float x0 = 0, v0 = 0, xLast = 0;
};

// Out of line, as the peer's run is: inlined into main, the scene's loop would share its registers.
[[gnu::noinline]] Run RunScene(int n) {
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
    // The wall clock around the 1000 steps, as the scene's measurement is defined (the counting
    // between steps, a few ns, is inside; a clock read around every step would cost more).
    const double cpuStart = ThreadSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (int s = warmup + 1; s <= last; ++s) {
        begun.clear();
        ended.clear();
        scene.Step(s, begun, ended);
        run.begun += static_cast<long long>(begun.size());
        run.ended += static_cast<long long>(ended.size());
    }
    const auto timed = std::chrono::steady_clock::now() - start;
    run.cpuMicrosPerStep = (ThreadSeconds() - cpuStart) * 1e6 / trigger_scenario::MEASURED_STEPS;
    run.allBegun += run.begun;
    run.allEnded += run.ended;
    run.microsPerStep = std::chrono::duration<double, std::micro>(timed).count() / trigger_scenario::MEASURED_STEPS;
    run.pairs = scene.world.PairCount();
    run.x0 = scene.x[0];
    run.v0 = scene.v[0];
    run.xLast = scene.x[n - 1];
    return run;
}

// The yardstick: the same scene and predicates, the textbook way.
class SortAndSweep {
public:
    explicit SortAndSweep(const trigger_scenario::Scene& scene) : m_n(static_cast<int>(scene.x.size())) {
        for (int i = 0; i < m_n; ++i) m_order.push_back(i);
        m_x = scene.x;
        m_y = scene.y;
        m_v = scene.v;
        m_r0 = scene.radius;
        m_r = scene.radius;
        m_min.resize(m_n);
        m_max.resize(m_n);
    }

    void Step(int s, long long& begun, long long& ended) {
        if (s % trigger_scenario::RADIUS_PERIOD == 0) {
            const int b = s / trigger_scenario::RADIUS_PERIOD, c = m_n / 2, m = std::max(1, c / 100);
            for (int t = 0; t < m; ++t) {
                if (b >= 2) m_r[2 * (((b - 2) * m + t) % c)] = m_r0[2 * (((b - 2) * m + t) % c)];
            }
            for (int t = 0; t < m; ++t) m_r[2 * (((b - 1) * m + t) % c)] = 0;
        }
        for (int i = 0; i < m_n; ++i) {
            float moved = m_x[i] + trigger_scenario::STEP_SECONDS * m_v[i];
            if (moved > 195.0f) {
                moved = 390.0f - moved;
                m_v[i] = -m_v[i];
            } else if (moved < -55.0f) {
                moved = -110.0f - moved;
                m_v[i] = -m_v[i];
            }
            m_x[i] = moved;
            const double e = i % 2 == 0 ? double(m_r[i]) : double(trigger_scenario::BOX_HALF_WIDTH);
            m_min[i] = double(moved) - e;
            m_max[i] = double(moved) + e;
        }
        for (int i = 1; i < m_n; ++i) {
            const int id = m_order[i];
            int j = i;
            for (; j > 0 && m_min[m_order[j - 1]] > m_min[id]; --j) m_order[j] = m_order[j - 1];
            m_order[j] = id;
        }
        m_pairs.clear();
        for (int k = 0; k < m_n; ++k) {
            const int a = m_order[k];
            if (a % 2 == 0 && m_r[a] <= 0) continue;
            for (int l = k + 1; l < m_n && m_min[m_order[l]] < m_max[a]; ++l) {
                const int b = m_order[l];
                if (Overlap(a, b)) m_pairs.push_back(uint64_t(std::min(a, b)) << 32 | uint64_t(std::max(a, b)));
            }
        }
        std::sort(m_pairs.begin(), m_pairs.end());
        m_diff.clear();
        std::set_difference(m_pairs.begin(), m_pairs.end(), m_previous.begin(), m_previous.end(),
                            std::back_inserter(m_diff));
        begun += static_cast<long long>(m_diff.size());
        m_diff.clear();
        std::set_difference(m_previous.begin(), m_previous.end(), m_pairs.begin(), m_pairs.end(),
                            std::back_inserter(m_diff));
        ended += static_cast<long long>(m_diff.size());
        m_previous.swap(m_pairs);
    }
    size_t PairCount() const { return m_previous.size(); }

private:
    bool Overlap(int a, int b) const {
        const double hw = trigger_scenario::BOX_HALF_WIDTH, hh = trigger_scenario::BOX_HALF_HEIGHT;
        const bool ca = a % 2 == 0, cb = b % 2 == 0;
        if ((ca && m_r[a] <= 0) || (cb && m_r[b] <= 0)) return false;
        const double xa = m_x[a], ya = m_y[a], xb = m_x[b], yb = m_y[b];
        if (ca && cb) {
            const double dx = xa - xb, dy = ya - yb, rr = double(m_r[a]) + double(m_r[b]);
            return dx * dx + dy * dy < rr * rr;
        }
        if (!ca && !cb) return std::fabs(xa - xb) < 2 * hw && std::fabs(ya - yb) < 2 * hh;
        const double cx = ca ? xa : xb, cy = ca ? ya : yb, bx = ca ? xb : xa, by = ca ? yb : ya;
        const double r = ca ? m_r[a] : m_r[b];
        const double qx = std::clamp(cx, bx - hw, bx + hw), qy = std::clamp(cy, by - hh, by + hh);
        return (cx - qx) * (cx - qx) + (cy - qy) * (cy - qy) < r * r;
    }

    int m_n;
    std::vector<int> m_order;
    std::vector<float> m_x, m_y, m_v, m_r0, m_r;
    std::vector<double> m_min, m_max;
    std::vector<uint64_t> m_pairs, m_previous, m_diff;
};

struct YardstickRun {
    double microsPerStep = 0;
    long long begun = 0, ended = 0;
    size_t pairs = 0;
};

YardstickRun RunYardstick(int n) {
    const Scene scene{n};
    SortAndSweep sweep{scene};
    YardstickRun run;
    long long b = 0, e = 0;
    for (int s = 1; s <= trigger_scenario::WARMUP_STEPS; ++s) sweep.Step(s, b, e);
    const int last = trigger_scenario::WARMUP_STEPS + trigger_scenario::MEASURED_STEPS;
    const auto start = std::chrono::steady_clock::now();
    for (int s = trigger_scenario::WARMUP_STEPS + 1; s <= last; ++s) sweep.Step(s, run.begun, run.ended);
    run.microsPerStep = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
                        trigger_scenario::MEASURED_STEPS;
    run.pairs = sweep.PairCount();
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
    std::printf("%7s %12s %12s %10s %10s %10s %10s  %s\n", "N", "us/step", "best", "cpu us", "begun", "ended",
                "pairs", "reference");
    for (int n : sizes) {
        std::vector<Run> runs;
        // At N = 200 Box2D runs between our runs, so both see the same state of the machine (this
        // virtual machine's cores change speed by half from one minute to the next).
        std::vector<double> box2d;
        box2d_peer::Result peer;
        for (int r = 0; r < reps; ++r) {
            runs.push_back(RunScene(n));
            if (n == 200 && r < BOX2D_RUNS && box2d_peer::Run(n, peer)) box2d.push_back(peer.microsPerStep);
        }
        std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.microsPerStep < b.microsPerStep; });
        const Run& run = runs[runs.size() / 2];  // the counts are the same in every run
        const double median = run.microsPerStep, best = runs.front().microsPerStep;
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
        std::printf("%7d %12.2f %12.2f %10.2f %10lld %10lld %10zu  %s\n", n, median, best, run.cpuMicrosPerStep,
                    run.begun, run.ended, run.pairs, verdict.c_str());
        if (n == 200) {
            double box2dUs = BOX2D_US;
            const char* box2dFrom = "the figure measured on the development machine";
            if (!box2d.empty()) {
                std::sort(box2d.begin(), box2d.end());
                box2dUs = box2d[box2d.size() / 2];
                box2dFrom = "measured in this run";
                std::printf("        Box2D 2.4 %10.1f %12.1f %10s %10lld %10lld %10s  its own counts (sensors, "
                            "float distance, skin %.3f); median of %zu runs between ours\n",
                            box2dUs, box2d.front(), "", peer.begun, peer.ended, "", peer.skin,
                            box2d.size());
            }
            const double goal = std::min(REFERENCE_SWEEP_US, box2dUs / BOX2D_FACTOR);
            std::printf("        goal: at or below the reference sort-and-sweep (%.1f us) and %.0fx Box2D (%.0f us, %s; "
                        "so %.2f us): median %.2f us = %.1fx Box2D, best %.2f us = %.1fx: %s\n",
                        REFERENCE_SWEEP_US, BOX2D_FACTOR, box2dUs, box2dFrom, box2dUs / BOX2D_FACTOR, median,
                        box2dUs / median, best, box2dUs / best,
                        median <= goal ? "met" : best <= goal ? "met by the best run only" : "not met");
        }
        if (n <= 2000) {  // beyond, the textbook way takes minutes
            std::vector<double> yard;
            YardstickRun y;
            for (int r = 0; r < reps; ++r) {
                y = RunYardstick(n);
                yard.push_back(y.microsPerStep);
            }
            std::sort(yard.begin(), yard.end());
            const bool same = y.begun == run.begun && y.ended == run.ended && y.pairs == run.pairs;
            std::printf("        sort-and-sweep %7.1f %12.1f %10s %10lld %10lld %10zu  %s; ours %.2fx its time\n",
                        yard[yard.size() / 2], yard.front(), "", y.begun, y.ended, y.pairs,
                        same ? "same counts" : "MISMATCH", median / yard[yard.size() / 2]);
            allOk = allOk && same;
        }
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
