// The pure rules of updates: version order, reading the release manifest,
// minisign keys and signatures (made by Debian's minisign, see
// tests/fixtures/minisign/remake.sh) and the check cache's lifetime.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "platform/system.hpp"
#include "support/system_conventions.hpp"
#include "update/installer_arguments.hpp"
#include "update/manifest.hpp"
#include "update/minisign.hpp"
#include "update/semver.hpp"
#include "update/update_cache.hpp"

namespace bv::update {
namespace {

// Returns the whole file as a string. A file that can't be opened gives an empty string and no
// error, so a missing fixture shows up later, when a parser refuses the text or a size check
// fails.
std::string fixture(const std::string& name) {
  // Built up in place: GCC 12 warns falsely (array-bounds) on a chain of
  // string additions inlined at -O2.
  std::string path = BV_FIXTURES_DIR "/minisign/";
  path += name;
  // Binary mode keeps each byte as it is on disk. Signatures cover exact bytes, so translated line
  // endings would make a good signature fail.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Parses both texts and returns the sign of their comparison: below zero if `a` sorts first, zero
// if equal, above zero if `b` sorts first.
int order(const char* a, const char* b) {
  auto va = parse_version(a);
  auto vb = parse_version(b);
  EXPECT_TRUE(va && vb) << a << " / " << b;
  // The expectation above has already failed the test; returning here avoids reading an empty
  // result. 99 is just a value that isn't zero or negative, so it can't pass for equal or lower.
  if (!va || !vb) return 99;
  return compare_versions(*va, *vb);
}

TEST(Semver, OrdersReleasesPreReleasesAndIgnoresBuildMetadata) {
  struct Case {
    const char* lower;
    const char* higher;
  };
  // Each row: the first sorts strictly before the second.
  const Case ascending[] = {
      {"0.1.0", "0.1.1"},
      {"0.1.9", "0.2.0"},
      {"0.9.0", "1.0.0"},
      {"1.2.3", "1.10.0"},  // numbers, not text
      {"1.0.0-alpha", "1.0.0"},
      {"1.0.0-alpha", "1.0.0-alpha.1"},
      {"1.0.0-alpha.1", "1.0.0-alpha.beta"},
      {"1.0.0-alpha.beta", "1.0.0-beta"},
      {"1.0.0-beta", "1.0.0-beta.2"},
      {"1.0.0-beta.2", "1.0.0-beta.11"},
      {"1.0.0-beta.11", "1.0.0-rc.1"},
      {"1.0.0-rc.1", "1.0.0"},
      {"0.1.0", "0.1.1-rc.1"},
  };
  for (const auto& c : ascending) {
    EXPECT_LT(order(c.lower, c.higher), 0) << c.lower << " < " << c.higher;
    EXPECT_GT(order(c.higher, c.lower), 0) << c.higher << " > " << c.lower;
  }
  EXPECT_EQ(order("0.1.0", "0.1.0"), 0);
  // Build metadata differs or is absent on one side in these pairs, and the result must still be
  // exactly zero.
  EXPECT_EQ(order("1.0.0+build.5", "1.0.0+other"), 0);
  EXPECT_EQ(order("1.0.0-rc.1+x", "1.0.0-rc.1"), 0);
}

// The refused texts cover too few or too many parts, leading zeros ("01.2.3", and "1.2.3-01" in a
// numeric pre-release part), empty parts after a hyphen, plus or dot, a "v" prefix, a trailing
// space and a non-ASCII letter.
TEST(Semver, RefusesWhatIsNotAVersion) {
  for (const char* bad : {"", "1", "1.2", "1.2.3.4", "01.2.3", "1.02.3", "1.2.3-", "1.2.3-01",
                          "1.2.3+", "1.2.3-a..b", "v1.2.3", "1.2.x", "1.2.3 ", "1.2.3-é"}) {
    EXPECT_FALSE(parse_version(bad)) << bad;
  }
  auto v = parse_version("10.20.30-rc.1+build.7");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->major, 10u);
  // The pre-release is split at its dots, since its parts are compared one by one, while the build
  // text stays in one piece because ordering ignores it.
  EXPECT_EQ(v->pre_release, (std::vector<std::string>{"rc", "1"}));
  EXPECT_EQ(v->build, "build.7");
}

// The two platforms carry different addresses and signatures, so taking the wrong entry, or mixing
// fields of both, fails the last two checks.
TEST(Manifest, ReadsThisPlatformsRelease) {
  auto release =
      parse_manifest(R"({"version": "0.2.0", "notes": "Faster.", "pub_date": "2026-12-01T10:00:00Z",
      "platforms": {"windows-x86_64": {"url": "https://h/w.exe", "signature": "sw"},
                    "linux-x86_64": {"url": "https://h/l.run", "signature": "sl"}}})",
                     "linux-x86_64");
  ASSERT_TRUE(release) << release.message();
  EXPECT_EQ(release->version, "0.2.0");
  EXPECT_EQ(release->notes, "Faster.");
  EXPECT_EQ(release->pub_date, "2026-12-01T10:00:00Z");
  EXPECT_EQ(release->url, "https://h/l.run");
  EXPECT_EQ(release->signature, "sl");
}

// This manifest leaves out `pub_date` as well, so its absence must not stop the parse either.
TEST(Manifest, NotesAreOptional) {
  auto release = parse_manifest(
      R"({"version": "0.2.0", "platforms": {"linux-x86_64": {"url": "https://h/l", "signature": "s"}}})",
      "linux-x86_64");
  ASSERT_TRUE(release) << release.message();
  EXPECT_FALSE(release->notes);
}

// Damage of any kind listed here gives the one general message, except a well-formed manifest that
// lacks the requested platform: that message names the platform asked for.
TEST(Manifest, RefusesIncompleteManifests) {
  const std::string invalid(invalid_manifest);
  struct Case {
    const char* name;
    const char* json;
    std::string message;
  };
  const Case cases[] = {
      {"not JSON", "<html>", invalid},
      {"not an object", "[]", invalid},
      {"no version", R"({"platforms": {"linux-x86_64": {"url": "u", "signature": "s"}}})", invalid},
      {"version not semver",
       R"({"version": "latest", "platforms": {"linux-x86_64": {"url": "u", "signature": "s"}}})",
       invalid},
      {"no platforms", R"({"version": "0.2.0"})", invalid},
      {"entry without url",
       R"({"version": "0.2.0", "platforms": {"linux-x86_64": {"signature": "s"}}})", invalid},
      {"entry without signature",
       R"({"version": "0.2.0", "platforms": {"linux-x86_64": {"url": "u"}}})", invalid},
      {"no entry for this platform",
       R"({"version": "0.2.0", "platforms": {"windows-x86_64": {"url": "u", "signature": "s"}}})",
       "the platform `linux-x86_64` was not found in the response `platforms` object"},
  };
  for (const auto& c : cases) {
    auto release = parse_manifest(c.json, "linux-x86_64");
    ASSERT_FALSE(release) << c.name;
    EXPECT_EQ(release.message(), c.message) << c.name;
  }
}

// The key is accepted in two forms, and both must give the same key bytes and key id: the bare key
// line, which is what follows the comment line of the .pub file, and the Base64 text of that whole
// file.
TEST(Minisign, ReadsTheBuiltInKeyFormats) {
  const std::string pub = fixture("a.pub");
  const std::string key_line = pub.substr(pub.find('\n') + 1);
  // The build-time value: the Base64 text of the whole .pub file.
  const std::string whole = fixture("a.pub.base64");
  // Guards the fixture and not the parser: a newline added at the end of the file would make it
  // 153 characters.
  ASSERT_EQ(whole.size(), 152u);
  auto from_file = parse_public_key(whole);
  auto from_line = parse_public_key(key_line);
  ASSERT_TRUE(from_file) << from_file.message();
  ASSERT_TRUE(from_line) << from_line.message();
  EXPECT_EQ(from_file->key, from_line->key);
  EXPECT_EQ(from_file->key_id, from_line->key_id);
  // The last text is valid Base64 but too short: its 28 characters decode to 21 bytes, half of the
  // 42 that a minisign public key takes.
  for (const char* bad : {"", "not base64 at all", "RWQ6Zvp66kDESsNfnhrmaAJXoLXs"}) {
    EXPECT_FALSE(parse_public_key(bad)) << bad;
  }
}

TEST(Minisign, VerifiesOnlyTheSignersUntouchedFile) {
  const auto key = parse_public_key(fixture("a.pub").substr(fixture("a.pub").find('\n') + 1));
  ASSERT_TRUE(key);
  const std::string message = fixture("message.bin");
  const std::string ed = fixture("ed.minisig");
  std::string tampered_comment = ed;
  // Swaps 11 characters for 11 others, so just the first digit of the timestamp changes and the
  // layout stays intact. If the text were not found, `replace` would throw and the test would fail
  // instead of checking an unchanged comment.
  tampered_comment.replace(tampered_comment.find("timestamp:1"), 11, "timestamp:2");
  std::string crlf;
  // Rebuilds the signature with each line feed turned into a carriage return and line feed.
  for (char c : ed) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);

  struct Case {
    const char* name;
    std::string signature;
    std::string message;
    bool valid;
  };
  const Case cases[] = {
      {"prehashed ED", ed, message, true},
      {"legacy Ed", fixture("legacy.minisig"), message, true},
      {"Windows line endings", crlf, message, true},
      {"changed file", ed, message + "x", false},
      {"legacy, changed file", fixture("legacy.minisig"), "x" + message, false},
      {"another key", fixture("other-key.minisig"), message, false},
      {"tampered trusted comment", tampered_comment, message, false},
  };
  for (const auto& c : cases) {
    auto signature = parse_signature(c.signature);
    // The rows marked invalid must parse as well: their layout is correct, and the refusal has to
    // come from the verification step.
    ASSERT_TRUE(signature) << c.name << ": " << signature.message();
    auto verified = verify_signature(*key, *signature, c.message);
    EXPECT_EQ(verified.ok(), c.valid) << c.name;
    if (!c.valid && !verified.ok()) {
      // A changed file, another key and a changed trusted comment all give the same message, so
      // callers can't tell these cases apart by the text.
      EXPECT_EQ(verified.message(), signature_mismatch) << c.name;
    }
  }
}

TEST(Minisign, RefusesMalformedSignatures) {
  const std::string ed = fixture("ed.minisig");
  // Starting the search at `size - 2` steps over the final newline and finds the one before the
  // last line. Keeping everything up to it drops the global signature line.
  const std::string without_global = ed.substr(0, ed.rfind('\n', ed.size() - 2) + 1);
  std::string short_signature = ed;
  // Removes the last four characters of the signature line. That is one whole Base64 group, so the
  // rest still decodes and the length of the result is what has to be noticed.
  short_signature.erase(short_signature.find("\ntrusted comment") - 4, 4);
  for (const auto& bad :
       {std::string(), ed.substr(0, ed.size() / 2), without_global, short_signature,
        std::string("untrusted comment: x\nnot base64\ntrusted comment: y\nzz\n")}) {
    EXPECT_FALSE(parse_signature(bad)) << bad;
  }
}

// Each installer is told, in its own syntax, to install without asking,
// wait for the program that started it, and start the new version.
TEST(InstallerArguments, SpeakEachInstallersSyntax) {
  using testing::linux_conventions;
  using testing::windows_conventions;
  // The process id is joined to its option with "=" for the Windows installer but is a separate
  // argument for the Linux one, so the lists differ in length as well as in spelling.
  EXPECT_EQ(installer_arguments(windows_conventions.installer_kind, 4242),
            (std::vector<std::string>{"/S", "/relaunch", "/wait-pid=4242"}));
  EXPECT_EQ(installer_arguments(linux_conventions.installer_kind, 4242),
            (std::vector<std::string>{"--relaunch", "--wait-pid", "4242"}));
}

// An outcome is fresh while less than 1200 seconds have passed: at 1199 it is returned, at exactly
// 1200 it is not.
TEST(UpdateCheckCache, KeepsAnOutcomeFor1200Seconds) {
  using namespace std::chrono_literals;
  UpdateCheckCache cache;
  // The start lies well above zero so that the step back of 5000 seconds below is still a positive
  // time.
  const MonotonicClock::time_point t0{100000s};
  EXPECT_FALSE(cache.fresh(t0));
  cache.store(t0, UpdateInfo{"0.2.0", "0.1.0", std::nullopt});
  ASSERT_TRUE(cache.fresh(t0 + 1199s));
  // There are two layers here: the outer value says whether a stored outcome is still fresh, the
  // inner one whether that outcome was an update.
  EXPECT_EQ((*cache.fresh(t0 + 1199s))->version, "0.2.0");
  EXPECT_FALSE(cache.fresh(t0 + 1200s));
  // A moment before the stored one counts as no time passed.
  EXPECT_TRUE(cache.fresh(t0 - 5000s));
  // "No update" is an outcome worth keeping too. Stored at 1300 and asked for at 1400 it is 100
  // seconds old, so the outer value is present and the inner one empty; mixing up the two would
  // repeat the check each time.
  cache.store(t0 + 1300s, std::nullopt);
  auto no_update = cache.fresh(t0 + 1400s);
  ASSERT_TRUE(no_update);
  EXPECT_FALSE(*no_update);
}

}  // namespace
}  // namespace bv::update

namespace bv::update {
namespace {

// Damaged inputs, made from valid ones by random flips, cuts and copies
// (a fixed seed, so a failure repeats): the readers must refuse or read
// them, never crash, and a damaged signature must never verify a file.
std::string damaged(std::string text, std::mt19937& random) {
  // One to four edits are made. The loop also ends once the text is empty, because the remainder
  // by `text.size()` below would then divide by zero.
  const int edits = 1 + static_cast<int>(random() % 4);
  for (int i = 0; i < edits && !text.empty(); ++i) {
    const std::size_t at = random() % text.size();
    switch (random() % 4) {
      case 0:
        // Flips a single bit, which can produce control characters and bytes that aren't valid
        // UTF-8.
        text[at] = static_cast<char>(text[at] ^ (1 << (random() % 8)));
        break;
      case 1:
        // Cuts off everything from `at` on; with `at` at 0 this empties the text and ends the
        // loop.
        text.resize(at);
        break;
      case 2:
        // Copies up to 15 bytes from a random place to `at`. `substr` stops at the end of the
        // text, so a start near the end gives a shorter piece.
        text.insert(at, text.substr(random() % text.size(), random() % 16));
        break;
      default:
        // Removes up to 7 bytes. The count can be 0, so a damaged text may equal the original, and
        // the caller has to allow for that.
        text.erase(at, random() % 8);
        break;
    }
  }
  return text;
}

// Each of the 3000 rounds feeds fresh damage to all four readers. For the key, the manifest and
// the version the result is thrown away, since surviving the call is the whole check; the
// signature is also tried on the real message.
TEST(UpdateReaders, SurviveDamagedInput) {
  std::mt19937 random(20261213);
  const auto key = parse_public_key(fixture("a.pub.base64"));
  ASSERT_TRUE(key);
  const std::string message = fixture("message.bin");
  const std::string ed = fixture("ed.minisig");
  // Kept for comparison: damage may miss the signed parts, so a successful verification is allowed
  // if these parsed fields are unchanged.
  const auto original = parse_signature(ed);
  ASSERT_TRUE(original);
  const std::string manifest =
      R"({"version": "1.2.3-rc.1+b", "notes": "n", "pub_date": "2026-12-01T10:00:00Z",)"
      R"( "platforms": {"linux-x86_64": {"url": "https://h/l.run", "signature": "s"}}})";
  for (int round = 0; round < 3000; ++round) {
    const std::string signature_text = damaged(ed, random);
    if (auto signature = parse_signature(signature_text)) {
      // Only what the signatures cover may not change; the untrusted
      // comment and spacing may.
      if (verify_signature(*key, *signature, message)) {
        EXPECT_TRUE(signature->signature == original->signature &&
                    signature->trusted_comment == original->trusted_comment &&
                    signature->global_signature == original->global_signature)
            << signature_text;
      }
    }
    (void)parse_public_key(damaged(fixture("a.pub.base64"), random));
    (void)parse_manifest(damaged(manifest, random), "linux-x86_64");
    (void)parse_version(damaged("1.2.3-rc.1+build.5", random));
  }
}

}  // namespace
}  // namespace bv::update
