// Runs a fuzz target on pseudo-random inputs when the compiler has no libFuzzer: a quick check, under the
// sanitizers, that the target survives inputs of every size. Arguments: count of inputs, largest size.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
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
