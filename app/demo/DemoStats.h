#pragma once
// What the demo scene did, for the run summary.

namespace demo {

struct DemoStats {
    int spawned = 0;
    int cleared = 0;
    double spinnerDegrees = 0.0;
    void Reset() { *this = DemoStats{}; }
};

DemoStats& Stats();

}  // namespace demo
