# Writes OUT, the build's commit for --version: `git describe` of the source tree (a tag, the
# commits since and the abbreviated hash, "-dirty" with uncommitted changes), or "unknown" outside
# a git checkout of it. Run at every build; OUT changes (and the game relinks) only with the commit.
#   cmake -DSOURCE_DIR=... -DOUT=.../BuildInfo.cpp -P BuildInfo.cmake
set(commit unknown)
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --show-toplevel
                  OUTPUT_VARIABLE top RESULT_VARIABLE status ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  # Only the game's own checkout: sources unpacked inside some other repository are not it.
  if(status EQUAL 0)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${SOURCE_DIR}" source)
  endif()
  if(status EQUAL 0 AND top STREQUAL source)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} describe --always --dirty --long --abbrev=12
                    OUTPUT_VARIABLE described RESULT_VARIABLE status ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(status EQUAL 0 AND NOT described STREQUAL "")
      set(commit "${described}")
    endif()
  endif()
endif()
set(text "// Made by cmake/BuildInfo.cmake at build time.\n#include \"app/BuildInfo.hpp\"\n\nconst char* BuildCommit() { return \"${commit}\"; }\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
