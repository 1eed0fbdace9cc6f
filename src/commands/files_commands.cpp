#include <ctime>

#include "commands/command_families.hpp"
#include "datafiles/data_files.hpp"

namespace bv::commands {

using bridge::ArgReader;
using bridge::CommandWork;
using bridge::RunsOn;
using datafiles::DataFile;

namespace {

void register_file(bridge::CommandTable& table, platform::FileSystem& files, DataFile file,
                   const std::string& subject) {
  auto* fs = &files;
  // A write waits for the disk (it syncs the file and its folder), which a
  // busy disk can take seconds to do: reads and writes of a file wait in the
  // background, in the order the pages made them.
  const bridge::Sequence in_order{"file:" + subject};
  table.add("read_" + subject, in_order, bridge::no_args([fs, file]() -> Result<Json> {
              auto text = datafiles::read(*fs, file);
              if (!text) return text.error();
              return Json(std::move(*text));
            }));
  table.add("write_" + subject, in_order, [fs, file](ArgReader& args) -> CommandWork {
    auto contents = args.text("contents");
    return [fs, file, contents] { return null_or_error(datafiles::write(*fs, file, contents)); };
  });
  // Before the pages start a fresh file over one they could not read, they
  // have the core keep a copy of it; `contents` is what they read.
  table.add("set_aside_" + subject, in_order, [fs, file](ArgReader& args) -> CommandWork {
    auto contents = args.text("contents");
    return [fs, file, contents]() -> Result<Json> {
      auto copy = datafiles::set_aside(*fs, file, contents, std::time(nullptr));
      if (!copy) return copy.error();
      return Json(std::move(*copy));
    };
  });
  table.add("get_" + subject + "_path", RunsOn::ui, bridge::no_args([file]() -> Result<Json> {
              auto path = datafiles::path_text(file);
              if (!path) return path.error();
              return Json(std::move(*path));
            }));
}

}  // namespace

void register_files_commands(bridge::CommandTable& table, platform::FileSystem& files) {
  register_file(table, files, DataFile::dictionary, "dictionary");
  register_file(table, files, DataFile::providers, "providers");
  register_file(table, files, DataFile::snippets, "snippets");
}

}  // namespace bv::commands
