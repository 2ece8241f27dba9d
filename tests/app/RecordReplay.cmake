# A game played with --record replays exactly: the same game without --record, the recorded one,
# and the replay of its recording (given only the recording: seed, scene, slot, difficulty,
# settings, saves and length come from its headers) end with byte-identical state reports. Each
# run has a fresh data folder of its own.
# With -DWINDOW=ON the first two games are played in a window (SDL's offscreen driver, a frame
# of 1/60 s each) and the recording replays headless.
#   cmake -DGAME=holdthevillage -DDIR=work-folder -DARGS="--scene;Level;..." [-DWINDOW=ON] -P RecordReplay.cmake
# Optional:
#   -DPREPARE="args"  a game played first in a folder of its own; the saves it leaves are in the
#                     data folders of the first two games when they start (they continue them)
#   -DSETTINGS=file   the settings.txt the first two games start with
#   -DDEFAULTS=ON     with SETTINGS: a game with the default settings ends as the first two did,
#                     but for the report's "settings" (the rebound keys it shows)
#   -DMATCH=regex     the replay's state report must match it
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")

function(run name mode)
  execute_process(COMMAND ${GAME} ${mode} ${ARGN} --data-dir ${DIR}/${name} --state-out ${DIR}/${name}.json
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 200)
  file(WRITE ${DIR}/${name}.log "${out}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${name} run exited ${status}:\n${out}")
  endif()
  if(out MATCHES "line [0-9]+: [^\n]*line skipped")
    message(FATAL_ERROR "the ${name} run skipped script lines:\n${out}")
  endif()
  if(out MATCHES "header \"[^\"]*\" [^\n]*left out")
    message(FATAL_ERROR "the ${name} run left a header out:\n${out}")
  endif()
endfunction()

# The data folder a game starts with: the prepared saves, the settings file.
function(prepare_folder name settings)
  file(MAKE_DIRECTORY ${DIR}/${name})
  if(PREPARE)
    file(GLOB saves ${DIR}/prepared/autosave*.dat)
    if(NOT saves)
      message(FATAL_ERROR "the prepared game left no saves")
    endif()
    file(COPY ${saves} DESTINATION ${DIR}/${name})
  endif()
  if(settings)
    configure_file(${settings} ${DIR}/${name}/settings.txt COPYONLY)
  endif()
endfunction()

set(play --headless)
if(WINDOW)
  set(ENV{SDL_VIDEODRIVER} offscreen)
  set(play --fixed-step)
endif()
if(PREPARE)
  run(prepared --headless ${PREPARE})
endif()
prepare_folder(plain "${SETTINGS}")
prepare_folder(recorded "${SETTINGS}")
run(plain ${play} ${ARGS})
run(recorded ${play} ${ARGS} --record ${DIR}/recording.txt)
run(replayed --headless --input-script ${DIR}/recording.txt)

file(STRINGS ${DIR}/recording.txt events REGEX "^[0-9]")
list(LENGTH events count)
if(count EQUAL 0)
  message(FATAL_ERROR "the recording holds no events")
endif()
foreach(pair "plain;recorded" "recorded;replayed")
  list(GET pair 0 a)
  list(GET pair 1 b)
  file(READ ${DIR}/${a}.json ja)
  file(READ ${DIR}/${b}.json jb)
  if(NOT ja STREQUAL jb)
    execute_process(COMMAND diff ${DIR}/${a}.json ${DIR}/${b}.json OUTPUT_VARIABLE difference)
    message(FATAL_ERROR "the ${a} and ${b} games differ:\n${difference}")
  endif()
endforeach()
if(DEFINED MATCH AND NOT jb MATCHES "${MATCH}")
  message(FATAL_ERROR "the replay's state report does not match \"${MATCH}\":\n${jb}")
endif()
if(DEFAULTS)
  prepare_folder(defaults "")
  run(defaults ${play} ${ARGS})
  file(READ ${DIR}/defaults.json jd)
  string(JSON jd REMOVE "${jd}" settings)
  string(JSON jr REMOVE "${jb}" settings)
  if(NOT jd STREQUAL jr)
    file(WRITE ${DIR}/defaults-stripped.json "${jd}")
    file(WRITE ${DIR}/replayed-stripped.json "${jr}")
    execute_process(COMMAND diff ${DIR}/defaults-stripped.json ${DIR}/replayed-stripped.json OUTPUT_VARIABLE difference)
    message(FATAL_ERROR "the game with the default settings and the one with ${SETTINGS} differ:\n${difference}")
  endif()
endif()
message("${count} events recorded; the replay ends as the game did")
