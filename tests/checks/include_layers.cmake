# The layers of src/, checked by the includes each file names. Run as
#   cmake -DSOURCE_DIR=<repository> -P include_layers.cmake
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.hpp)
set(crossings 0)

# Files whose path matches `scope` (and not `outside`, when given) must not
# include a path matching `forbidden`.
function(keep_layer scope outside forbidden reason)
  foreach(file IN LISTS files)
    if(NOT file MATCHES "${scope}" OR (outside AND file MATCHES "${outside}"))
      continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
      if(included MATCHES "${forbidden}")
        message("${file}: includes \"${included}\": ${reason}")
        math(EXPR crossings "${crossings} + 1")
      endif()
    endforeach()
  endforeach()
  set(crossings ${crossings} PARENT_SCOPE)
endfunction()

# The program's top level wires the subsystems together; none of them
# includes it.
keep_layer("^src/" "^src/(app/|main\\.cpp$)" "^app/"
  "only the program's top level (src/app, src/main.cpp) includes src/app")
# The program's identity, folders and window labels are the low level the
# subsystems share: it stands on base/ and the platform's interfaces alone.
keep_layer("^src/appinfo/" "" "^(app|audio|bridge|bundle|commands|datafiles|hotkey|http|paste|pill|secrets|stt|text|update|whisper)/"
  "src/appinfo includes only base/, platform/ and itself")
# A hotkey shows the pill through the start-up wiring, not by itself.
keep_layer("^src/hotkey/" "" "^pill/" "src/hotkey does not depend on src/pill")

if(crossings GREATER 0)
  message(FATAL_ERROR "${crossings} include(s) cross the layers of src/")
endif()
list(LENGTH files checked)
message("${checked} files of src/ keep to their layers")
