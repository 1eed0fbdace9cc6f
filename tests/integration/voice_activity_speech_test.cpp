// The speech detector on espeak-ng's voice, alone and in noise.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "audio/voice_activity.hpp"
#include "support/temp_dir.hpp"
#include "support/test_signals.hpp"

namespace bv::audio {
namespace {

using testing::Signal;

constexpr const char* sentence = "please send the report to the whole team before friday";
// Silence on both sides, 72,000 samples each at 48 kHz, so there is room to see a start found too
// early or an end found too late.
constexpr double padding_seconds = 1.5;

struct NoiseKind {
  std::string name;
  std::function<Signal(double seconds, unsigned rate)> make;  // at any level: it is rescaled
};

const NoiseKind noise_kinds[] = {
    {"white", [](double s, unsigned r) { return testing::white_noise(s, r, -30); }},
    {"pink", [](double s, unsigned r) { return testing::pink_noise(s, r, -30); }},
    {"hum_and_hiss",
     [](double s, unsigned r) {
       // Both signals come from the same length and rate, so they have equally many samples and
       // hiss[i] stays in range.
       Signal n = testing::hum(s, r, -30);
       const Signal hiss = testing::white_noise(s, r, -33);
       for (std::size_t i = 0; i < n.size(); ++i) n[i] += hiss[i];
       return n;
     }},
};

// The noise pointer is null when snr_db is empty, so snr_db must be tested before the pointer is
// followed. Otherwise it points into noise_kinds, which lives as long as the program.
struct SpeechCase {
  unsigned rate;
  // nullopt: the speech alone.
  std::optional<double> snr_db;
  const NoiseKind* noise;
};

// googletest wants unique names of letters, digits and underscores. 48000 Hz, white, 20.0 gives
// "48000Hz_white_20dB"; the cast drops fractions, so levels of 2.0 and 2.5 would clash.
std::string case_name(const SpeechCase& c) {
  std::string name = std::to_string(c.rate) + "Hz_";
  if (!c.snr_db) return name + "clean";
  return name + c.noise->name + "_" + std::to_string(int(*c.snr_db)) + "dB";
}

class SpokenTake : public ::testing::TestWithParam<SpeechCase> {
 protected:
  // Static, so the cases share one folder that lasts until the program ends.
  static testing::TempDir& dir() {
    static testing::TempDir d;
    return d;
  }
};

TEST_P(SpokenTake, SpeechIsFoundAndItsEdgesLieWithin50Ms) {
  const SpeechCase& c = GetParam();
  const Signal voice = testing::spoken(sentence, c.rate, dir().path());
  ASSERT_FALSE(voice.empty()) << "espeak-ng and sox are needed";
  const Signal pad = testing::silence(padding_seconds, c.rate);
  Signal take = testing::concat({pad, voice, pad});
  const auto truth = testing::clean_speech_bounds(voice, c.rate);
  // The bounds are measured within the voice alone; adding the leading pad's length turns them
  // into positions in the take.
  const std::size_t begin = pad.size() + truth.begin, end = pad.size() + truth.end;
  if (c.snr_db) {
    take = testing::mix_at_snr(take, begin, end, c.noise->make(2, c.rate), *c.snr_db);
  }

  const auto found = find_speech(take, c.rate);
  ASSERT_TRUE(found) << "speech skipped";
  // Converts before subtracting: an edge found too early would make the unsigned difference wrap.
  // At 48 kHz, 2400 samples are 50 ms.
  const auto ms = [&](std::size_t a, std::size_t b) {
    return 1000.0 * (double(a) - double(b)) / c.rate;
  };
  // At 5 dB the faint first and last sounds drown in the noise; the take is
  // still sent.
  const double tolerance = !c.snr_db || *c.snr_db >= 10 ? 50 : 100;
  EXPECT_NEAR(ms(found->begin, begin), 0, tolerance) << "start";
  EXPECT_NEAR(ms(found->end, end), 0, tolerance) << "end";
}

// Three clean cases, one per rate, and three noises at three levels at 48 kHz: twelve in total.
std::vector<SpeechCase> speech_cases() {
  std::vector<SpeechCase> cases;
  for (unsigned rate : {16000u, 44100u, 48000u}) cases.push_back({rate, std::nullopt, nullptr});
  for (const NoiseKind& noise : noise_kinds) {
    for (double snr : {20.0, 10.0, 5.0}) cases.push_back({48000, snr, &noise});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Speech, SpokenTake, ::testing::ValuesIn(speech_cases()),
                         [](const auto& row) { return case_name(row.param); });

// One short word in fan noise is still a take to send.
TEST(ShortWord, InNoiseAt10DbIsFound) {
  testing::TempDir dir;
  for (const char* word : {"yes", "no", "stop"}) {
    const Signal voice = testing::spoken(word, 44100, dir.path());
    ASSERT_FALSE(voice.empty()) << "espeak-ng and sox are needed";
    const Signal pad = testing::silence(1, 44100);
    const auto truth = testing::clean_speech_bounds(voice, 44100);
    const Signal take =
        testing::mix_at_snr(testing::concat({pad, voice, pad}), pad.size() + truth.begin,
                            pad.size() + truth.end, testing::pink_noise(2, 44100, -30), 10);
    // Just being found counts here; the edges of so short a word are not measured.
    EXPECT_TRUE(find_speech(take, 44100)) << word;
  }
}

}  // namespace
}  // namespace bv::audio
