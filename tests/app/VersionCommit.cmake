# --version names the commit checked out: `git rev-parse` of the source tree is part of what it
# prints ("unknown" when the sources are not a git checkout of their own).
#   cmake -DGAME=holdthevillage -DSOURCE_DIR=... -P VersionCommit.cmake
execute_process(COMMAND ${GAME} --version OUTPUT_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "--version exited ${status}")
endif()
set(expected unknown)
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --show-toplevel
                  OUTPUT_VARIABLE top RESULT_VARIABLE found ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(found EQUAL 0)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${SOURCE_DIR}" source)
    if(top STREQUAL source)
      execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
                      OUTPUT_VARIABLE expected OUTPUT_STRIP_TRAILING_WHITESPACE)
    endif()
  endif()
endif()
string(FIND "${out}" "${expected}" at)
if(at LESS 0)
  message(FATAL_ERROR "--version printed \"${out}\", which does not name the commit ${expected}")
endif()
message("${out}")
