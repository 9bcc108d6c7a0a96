// Replays every file of a corpus folder through a fuzz target, so the corpus runs as a plain test.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Declared here and defined by the fuzz target linked into the same program, so this main works
// with whichever target it is built with.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir = argv[1];
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "%s: no corpus folder %s\n", argv[0], dir.c_str());
        return 1;
    }
    int count = 0;
    // Subfolders are not entered and the order of the files is unspecified, so a target's result
    // must not depend on which input came before.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The return value is ignored: a target reports a failure by aborting, which ends the
        // whole replay at that file.
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        ++count;
    }
    std::printf("replayed %d corpus files from %s\n", count, dir.c_str());
    return 0;
}
