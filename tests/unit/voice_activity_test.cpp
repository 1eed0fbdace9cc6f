/*
 * Checks the detection of speech in recorded takes and the choice of the samples to send.
 * Generated signals without speech, each made at three sample rates, go through `find_speech`,
 * which must return no span. Fixed rows of numbers then test `span_to_send`, which widens a found
 * span within the limits of the take. Takes that are very short, empty or have a rate of zero must
 * give no speech as well.
 */
#include "audio/voice_activity.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/test_signals.hpp"

namespace bv::audio {
namespace {

using testing::Signal;

// A take without speech, whatever else the microphone picked up.
struct NoiseCase {
  std::string name;
  // Makes the signal for a given rate, so one case can be run at each rate without storing
  // samples.
  std::function<Signal(unsigned rate)> make;
};

// Each parameter pairs one noise case with one sample rate; twelve cases at three rates make 36
// tests.
class TakeWithoutSpeech : public ::testing::TestWithParam<std::tuple<NoiseCase, unsigned>> {};

TEST_P(TakeWithoutSpeech, IsNotSpeech) {
  const auto& [noise, rate] = GetParam();
  const Signal take = noise.make(rate);
  EXPECT_EQ(find_speech(take, rate), std::nullopt);
}

const NoiseCase noise_cases[] = {
    {"digital_silence", [](unsigned r) { return testing::silence(4, r); }},
    {"white_quiet", [](unsigned r) { return testing::white_noise(4, r, -60); }},
    {"white_moderate", [](unsigned r) { return testing::white_noise(4, r, -35); }},
    {"white_loud", [](unsigned r) { return testing::white_noise(4, r, -12); }},
    {"pink_quiet", [](unsigned r) { return testing::pink_noise(4, r, -60); }},
    {"pink_moderate", [](unsigned r) { return testing::pink_noise(4, r, -35); }},
    {"pink_loud", [](unsigned r) { return testing::pink_noise(4, r, -12); }},
    {"hum_50", [](unsigned r) { return testing::hum(4, r, -20, 50); }},
    {"hum_60_in_hiss",
     [](unsigned r) {
       Signal s = testing::hum(4, r, -25, 60);
       const Signal hiss = testing::white_noise(4, r, -50);
       // Adds the hiss sample by sample. The loop is bounded by `s` alone, so both signals must be
       // equally long, which is why they are made with the same first two arguments.
       for (std::size_t i = 0; i < s.size(); ++i) s[i] += hiss[i];
       return s;
     }},
    {"typing", [](unsigned r) { return testing::keyboard_clicks(4, r, -10, 8); }},
    {"typing_in_fan_noise",
     [](unsigned r) {
       Signal s = testing::keyboard_clicks(4, r, -12, 6);
       const Signal fan = testing::pink_noise(4, r, -45);
       for (std::size_t i = 0; i < s.size(); ++i) s[i] += fan[i];
       return s;
     }},
    // A fan switched on half-way: the floor follows it.
    {"noise_that_starts_late",
     [](unsigned r) {
       return testing::concat({testing::silence(2, r), testing::pink_noise(2, r, -30)});
     }},
};

INSTANTIATE_TEST_SUITE_P(Signals, TakeWithoutSpeech,
                         ::testing::Combine(::testing::ValuesIn(noise_cases),
                                            ::testing::Values(16000u, 44100u, 48000u)),
                         [](const auto& row) {
                           // Gives names such as `hum_50_16000`. GoogleTest accepts only letters,
                           // digits and underscores here and wants each name once, so case names
                           // must keep to that.
                           return std::get<0>(row.param).name + "_" +
                                  std::to_string(std::get<1>(row.param));
                         });

// The margin is added on both sides and cut at the ends of the take: 1000 - 4000 becomes 0, and
// 39000 + 4000 becomes 40000.
TEST(SpanToSend, KeepsTheMarginWithinTheTake) {
  struct Row {
    SampleSpan speech;
    std::size_t total;
    SampleSpan sent;
  };
  // 16 kHz: 250 ms is 4000 samples.
  const Row rows[] = {
      {{10000, 20000}, 40000, {6000, 24000}},
      {{1000, 20000}, 40000, {0, 24000}},
      {{10000, 39000}, 40000, {6000, 40000}},
      {{0, 40000}, 40000, {0, 40000}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(span_to_send(row.speech, row.total, 16000), row.sent)
        << row.speech.begin << ".." << row.speech.end;
  }
}

TEST(FindSpeech, TooShortATakeHasNone) {
  // 100 samples at 16 kHz last 6.25 ms, so the strong level must not count as speech.
  EXPECT_EQ(find_speech(Signal(100, 0.5f), 16000), std::nullopt);
  EXPECT_EQ(find_speech(Signal{}, 48000), std::nullopt);
  // The take is long enough here; the rate of zero alone has to lead to no speech.
  EXPECT_EQ(find_speech(Signal(48000, 0.1f), 0), std::nullopt);
}

}  // namespace
}  // namespace bv::audio
