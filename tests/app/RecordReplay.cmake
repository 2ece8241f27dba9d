# A game played with --record replays exactly: the same game without --record, the recorded one,
# and the replay of its recording (given only the recording: seed, scene, slot, settings and
# length come from its headers) end with byte-identical state reports. Each run has a fresh data
# folder of its own.
# With -DWINDOW=ON the first two games are played in a window (SDL's offscreen driver, a frame
# of 1/60 s each) and the recording replays headless.
#   cmake -DGAME=holdthevillage -DDIR=work-folder -DARGS="--scene;Level;..." [-DWINDOW=ON] -P RecordReplay.cmake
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
endfunction()

set(play --headless)
if(WINDOW)
  set(ENV{SDL_VIDEODRIVER} offscreen)
  set(play --fixed-step)
endif()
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
message("${count} events recorded; the replay ends as the game did")
