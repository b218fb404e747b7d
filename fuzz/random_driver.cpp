// Runs a fuzz target without libFuzzer (GCC builds), under the sanitizers of the test build:
//   TARGET COUNT LARGEST   pseudo-random inputs, mostly short, some up to LARGEST bytes;
//   TARGET --corpus DIR    every file of a corpus (what the libFuzzer runs kept), so the suite replays them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

int ReplayCorpus(const char* dir) {
    long files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++files;
    }
    std::printf("%ld corpus inputs survived\n", files);
    return files > 0 ? 0 : 1;  // an empty corpus replays nothing: that is a broken set-up, not a pass
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "--corpus") == 0) return ReplayCorpus(argv[2]);
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 2000;
    const long largest = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 70000;
    std::mt19937 random(907);
    std::vector<std::uint8_t> input;
    for (long i = 0; i < count; ++i) {
        // Mostly short inputs, some long ones; bytes biased towards the ones replies are made of.
        const long size = (i % 50 == 0) ? static_cast<long>(random() % static_cast<unsigned long>(largest + 1))
                                        : static_cast<long>(random() % 300);
        input.resize(static_cast<std::size_t>(size));
        static const char kCommon[] = "\r\n# >:/.ERROR!OKWrite Password: \x83\x47\x83\x89\x81\x5B\xFF";
        for (auto& byte : input)
            byte = (random() % 2) ? static_cast<std::uint8_t>(kCommon[random() % (sizeof kCommon - 1)])
                                  : static_cast<std::uint8_t>(random());
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%ld inputs survived\n", count);
    return 0;
}
