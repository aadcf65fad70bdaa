#pragma once
// A fresh folder under the system's temporary folder (mkdtemp: `prefix` + six random
// characters), removed with everything in it when the object goes. Path() is empty when it could
// not be made.

#include <string>

namespace balance {

class ScratchFolder {
public:
    explicit ScratchFolder(const char* prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace balance
