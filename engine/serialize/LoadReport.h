#pragma once
// Problems found while loading content. Each issue is also logged as an error in the form
// "<file>: <json path>: <reason>".

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LoadIssue {
    std::string file;
    std::string path;    // JSON pointer, e.g. "/objects/0/components/1/fields/_speed"
    std::string reason;
    bool fatal = false;  // the whole file was rejected
    std::string Text() const;
};

class LoadReport {
public:
    // Records and logs an issue.
    void Add(std::string file, std::string path, std::string reason, bool fatal = false);
    // Takes over issues already logged elsewhere (no second log line).
    void Append(const LoadReport& other);
    void Append(const LoadIssue& issue) { issues_.push_back(issue); }

    const std::vector<LoadIssue>& Issues() const { return issues_; }
    bool Ok() const { return issues_.empty(); }
    bool Failed() const;  // a fatal issue: the file was not loaded
    bool Contains(std::string_view fragment) const;
    void Clear() { issues_.clear(); }

private:
    std::vector<LoadIssue> issues_;
};

}  // namespace engine
