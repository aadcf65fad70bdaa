/*
 * Lets a test check the order of component callbacks as plain strings. Each handler in Recorder
 * appends one line to a Trace that several recorders can share, so calls on different components
 * end up in a single sequence, which the test then searches by presence, count or position.
 */
#pragma once
// A component that records every handler call as "<tag>.<Handler>" in a shared trace.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace core_tests {

struct Trace {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    bool Has(const std::string& s) const {
        for (auto& l : lines)
            if (l == s) return true;
        return false;
    }
    int Count(const std::string& s) const {
        int n = 0;
        for (auto& l : lines) n += l == s;
        return n;
    }
    // Index of the first line equal to s, or -1.
    int IndexOf(const std::string& s) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == s) return static_cast<int>(i);
        return -1;
    }
};

class Recorder : public engine::Component {
public:
    // The trace is kept by reference, so it must outlive the component, up to and including its
    // OnDestroy call.
    Recorder(Trace& trace, std::string tag, int order = 0) : trace_(trace), tag_(std::move(tag)), order_(order) {}
    int ExecutionOrder() const override { return order_; }
    void OnCreate() override { trace_.Add(tag_ + ".Create"); }
    void OnEnable() override { trace_.Add(tag_ + ".Enable"); }
    void OnStart() override { trace_.Add(tag_ + ".Start"); }
    void OnUpdate() override { trace_.Add(tag_ + ".Update"); }
    void OnLateUpdate() override { trace_.Add(tag_ + ".Late"); }
    void OnDisable() override { trace_.Add(tag_ + ".Disable"); }
    void OnDestroy() override { trace_.Add(tag_ + ".Destroy"); }
    // One handler gives two different lines: true records Pause, false records Resume.
    void OnApplicationPause(bool p) override { trace_.Add(tag_ + (p ? ".Pause" : ".Resume")); }

protected:
    Trace& trace_;
    std::string tag_;
    int order_;
};

}  // namespace core_tests
