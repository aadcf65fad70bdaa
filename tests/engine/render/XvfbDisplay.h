#pragma once
// Gives GL tests an X display: when $DISPLAY is empty it starts a private Xvfb server (which
// picks a free display number itself) and stops it again at the end.

#include <string>
#include <sys/types.h>

namespace render_test {

class XvfbDisplay {
public:
    XvfbDisplay() = default;
    ~XvfbDisplay() { Stop(); }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // True when a display is usable; otherwise Problem() says why (e.g. Xvfb is not installed).
    bool Start();
    void Stop();
    const std::string& Problem() const { return problem_; }

private:
    pid_t pid_ = -1;
    std::string problem_;
};

}  // namespace render_test
