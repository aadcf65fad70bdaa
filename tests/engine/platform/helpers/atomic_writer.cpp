// Child process for the kill test: rewrites one file with AtomicWrite in an endless loop,
// alternating two large whole contents, until it is killed.
//   atomic_writer <path> <bytes of A> <bytes of B>
// Writes 'R' to stdout when it starts and one 'w' after each completed write, so the test knows
// which version the file must hold. Write k (from 1) is B when k is odd, A when it is even.

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/File.h"

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const std::string path = argv[1];
    const std::string a(std::strtoul(argv[2], nullptr, 10), 'A');
    const std::string b(std::strtoul(argv[3], nullptr, 10), 'B');
    if (::write(STDOUT_FILENO, "R", 1) != 1) return 3;
    // A safety stop in case the parent dies before it can kill us.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (unsigned long k = 1; std::chrono::steady_clock::now() < deadline; ++k) {
        if (!engine::platform::File::AtomicWrite(path, k % 2 == 1 ? b : a)) return 4;
        if (::write(STDOUT_FILENO, "w", 1) != 1) return 5;
    }
    return 0;
}
