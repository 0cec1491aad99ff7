# Plays the same short games twice and checks that both runs report them identically, hub
# trace included. Run by CTest with -DAUTOPLAY=<the tool> -DWORK_DIR=<a scratch directory>.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(play run)
  execute_process(
    COMMAND ${AUTOPLAY} --games 3 --seed 7 --policy bot --max-seconds 30
            --trace ${WORK_DIR}/trace-${run}.jsonl --data-dir ${WORK_DIR}/data-${run}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "autoplay run ${run}: exit ${code}\n${out}${err}")
  endif()
  # Every line but the summary, which holds wall-clock figures.
  string(REGEX REPLACE "{\"summary\":[^\n]*\n" "" games "${out}")
  set(games "${games}" PARENT_SCOPE)
endfunction()

play(1)
set(first "${games}")
play(2)
if(NOT first STREQUAL games)
  message(FATAL_ERROR "the same seed gave different games:\n${first}\n---\n${games}")
endif()
string(REGEX MATCHALL "\"seed\":" lines "${first}")
list(LENGTH lines count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "expected 3 game lines, got:\n${first}")
endif()
file(SHA256 ${WORK_DIR}/trace-1.jsonl trace1)
file(SHA256 ${WORK_DIR}/trace-2.jsonl trace2)
if(NOT trace1 STREQUAL trace2)
  message(FATAL_ERROR "the same seed gave different hub traces (see ${WORK_DIR})")
endif()
file(SIZE ${WORK_DIR}/trace-1.jsonl trace_size)
if(trace_size EQUAL 0)
  message(FATAL_ERROR "the hub trace is empty")
endif()
