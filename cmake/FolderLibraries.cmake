# One library per folder of src/, which sees only the folders it names.
#
# Every folder's headers are reached through an include folder of its own in
# the build tree, holding one symbolic link named like the folder: a target
# finds "audio/recorder.hpp" only when it uses bv_audio (or a target that
# uses it publicly). An include that goes the wrong way between layers is
# then a missing file, and the build fails.

set(BV_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)

# Exposes src/<path> as "<path>/..." to the users of `target`; with
# HEADERS_ONLY, only the headers directly in it (not its subfolders).
function(bv_expose_folder target scope path)
  cmake_parse_arguments(arg "HEADERS_ONLY" "" "" ${ARGN})
  string(MAKE_C_IDENTIFIER ${path} name)
  set(include_dir ${BV_INCLUDE_ROOT}/${name})
  set(source_dir ${PROJECT_SOURCE_DIR}/src/${path})
  if(arg_HEADERS_ONLY)
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${source_dir} ${source_dir}/*.hpp)
    file(MAKE_DIRECTORY ${include_dir}/${path})
    foreach(header IN LISTS headers)
      file(CREATE_LINK ${source_dir}/${header} ${include_dir}/${path}/${header} SYMBOLIC)
    endforeach()
  else()
    get_filename_component(parent ${include_dir}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${source_dir} ${include_dir}/${path} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${include_dir})
endfunction()

# The library of the folder this CMakeLists.txt is in: its .cpp files, its
# headers, USES, the libraries of the folders and packages it may include,
# and LINKS, those its code needs at link time only (a platform backend's
# implementation of the interfaces it uses, say). A folder of headers only
# is an interface library.
function(bv_folder_library target)
  cmake_parse_arguments(arg "" "" "USES;LINKS" ${ARGN})
  file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    bv_target_defaults(${target})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  bv_expose_folder(${target} ${scope} ${path})
  target_link_libraries(${target} ${scope} ${arg_USES})
  if(arg_LINKS)
    target_link_libraries(${target} PRIVATE ${arg_LINKS})
  endif()
endfunction()
