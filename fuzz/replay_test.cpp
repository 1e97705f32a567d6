// Replays the fuzz corpora and every input that once failed through the same
// checks the fuzzers make, in the normal test run.

#include "fuzz_targets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

namespace vandrel::fuzz {
namespace {

namespace fs = std::filesystem;
using OneInput = std::string (*)(const std::uint8_t*, std::size_t);

// The fuzz target answers an empty string when its checks hold, so other text is a failure. The
// returned count lets the caller tell a passing run from one that found no files.
int replay(const std::string& target, OneInput run)
{
    int inputs = 0;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path dir = fs::path(VANDREL_FUZZ_DIR) / kind / target;
        // A target may lack either directory; with both missing the count stays 0 and the
        // EXPECT_GT in the tests fails.
        if (!fs::is_directory(dir))
            continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream f(entry.path(), std::ios::binary);
            const std::vector<char> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
            // EXPECT rather than ASSERT, so one bad input does not hide the rest.
            EXPECT_EQ(run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "")
                << entry.path();
            ++inputs;
        }
    }
    return inputs;
}

// Seeded random inputs built around a valid one, so the deeper paths are hit.
void mutate(const std::vector<std::uint8_t>& seed, OneInput run, int count)
{
    // The fixed seed makes a rerun of the same build repeat the inputs, so the reported index
    // finds the failing one again.
    std::mt19937 rng(20261218);
    for (int i = 0; i < count; ++i) {
        std::vector<std::uint8_t> in = seed;
        const int edits = 1 + int(rng() % 6);
        // A resize below can leave nothing; the loop then ends, since the other edits take a
        // remainder by the size.
        for (int e = 0; e < edits && !in.empty(); ++e) {
            switch (rng() % 3) {
            case 0: in[rng() % in.size()] = std::uint8_t(rng()); break;
            // The remainder is 0 to the current size, so this cuts or keeps: 10 bytes become 0 to
            // 10.
            case 1: in.resize(rng() % (in.size() + 1)); break;
            // The position is at most the last byte, so nothing is appended behind it.
            default: in.insert(in.begin() + long(rng() % in.size()), std::uint8_t(rng())); break;
            }
        }
        ASSERT_EQ(run(in.data(), in.size()), "") << "input " << i;
    }
}

std::vector<std::uint8_t> corpusFile(const std::string& target, const std::string& name)
{
    std::ifstream f(fs::path(VANDREL_FUZZ_DIR) / "corpus" / target / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(FuzzReplayTest, DataFileInputs)
{
    EXPECT_GT(replay("data_file", dataFileOneInput), 0);
    mutate(corpusFile("data_file", "current.qda"), dataFileOneInput, 2000);
}

TEST(FuzzReplayTest, RadioReplyInputs)
{
    EXPECT_GT(replay("radio_replies", radioRepliesOneInput), 0);
    mutate(corpusFile("radio_replies", "read_echo_and_count"), radioRepliesOneInput, 300);
}

TEST(FuzzReplayTest, ImageDecoderInputs)
{
    EXPECT_GT(replay("image_decoders", imageDecodersOneInput), 0);
    mutate(corpusFile("image_decoders", "factory_2tone.bin"), imageDecodersOneInput, 300);
}

} // namespace
} // namespace vandrel::fuzz
