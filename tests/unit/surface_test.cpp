// The core describes its surface from the command table itself: the keys
// each command's parser reads, and where it runs.
#include "bridge/surface.hpp"

#include <gtest/gtest.h>

namespace bv::bridge {
namespace {

// The flag `ran` is set inside the returned work and not in the parser, so it stays false when the
// description calls a parser just to see which keys it reads.
TEST(Surface, ListsWhatEachParserReadsWithoutRunningAnyWork) {
  CommandTable table;
  bool ran = false;
  table.add("place", RunsOn::ui, [&ran](ArgReader& args) -> CommandWork {
    auto width = args.whole_number("width");
    auto anchor = args.optional_text("anchor");
    auto on = args.boolean("on");
    auto x = args.number("x");
    auto name = args.text("name");
    return [&ran, width, anchor, on, x, name]() -> Result<Json> {
      ran = true;
      return Json(nullptr);
    };
  });
  // `own_thread` and `background` both report `runsOn` as "background"; the `lane` text is what
  // tells them apart, and a `Sequence` adds its name there, as in "pool, in order: store".
  table.add("wait", RunsOn::own_thread, no_args([]() -> Result<Json> { return Json(nullptr); }));
  table.add("stop", RunsOn::background, no_args([]() -> Result<Json> { return Json(nullptr); }));
  table.add("save", Sequence{"store"}, no_args([]() -> Result<Json> { return Json(nullptr); }));

  const Json commands = describe_surface(table)["commands"];

  // A true value here would mean that describing the table had carried out a command.
  EXPECT_FALSE(ran);
  EXPECT_EQ(commands["place"], R"({"runsOn":"ui","lane":"ui","args":{
      "width":"wholeNumber","anchor":"text?","on":"boolean","x":"number","name":"text"}})"_json);
  EXPECT_EQ(commands["wait"], R"({"runsOn":"background","lane":"own-thread","args":{}})"_json);
  EXPECT_EQ(commands["stop"], R"({"runsOn":"background","lane":"pool","args":{}})"_json);
  EXPECT_EQ(commands["save"],
            R"({"runsOn":"background","lane":"pool, in order: store","args":{}})"_json);
}

TEST(Surface, ACommandIsListedOnce) {
  CommandTable table;
  table.add("check_for_update", RunsOn::ui,
            no_args([]() -> Result<Json> { return Json(nullptr); }));
  // The second entry asks for a different lane, so the refusal rests on the name alone and comes
  // from `add` itself.
  EXPECT_THROW(table.add("check_for_update", Sequence{"updates"},
                         no_args([]() -> Result<Json> { return Json(nullptr); })),
               std::logic_error);
}

}  // namespace
}  // namespace bv::bridge
