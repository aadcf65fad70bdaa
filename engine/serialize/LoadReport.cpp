/*
 * Builds up the list of loading problems and answers queries on it; Add logs an issue before
 * moving it into the list.
 */
#include "engine/serialize/LoadReport.h"

#include "engine/core/Log.h"

namespace engine {

std::string LoadIssue::Text() const {
    std::string text = file + ": " + (path.empty() ? std::string("/") : path) + ": " + reason;
    return text;
}

void LoadReport::Add(std::string file, std::string path, std::string reason, bool fatal) {
    LoadIssue issue{std::move(file), std::move(path), std::move(reason), fatal};
    Log::Error(issue.Text());
    issues_.push_back(std::move(issue));
}

void LoadReport::Append(const LoadReport& other) {
    // Inserting a vector's own range into itself is undefined, so appending a report to itself
    // does nothing.
    if (&other == this) return;
    issues_.insert(issues_.end(), other.issues_.begin(), other.issues_.end());
}

bool LoadReport::Failed() const {
    for (const LoadIssue& i : issues_)
        if (i.fatal) return true;
    return false;
}

// Searches the full formatted text, so a fragment can match the file or path too.
bool LoadReport::Contains(std::string_view fragment) const {
    for (const LoadIssue& i : issues_)
        if (i.Text().find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
