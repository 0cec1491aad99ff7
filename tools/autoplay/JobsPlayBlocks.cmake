# Games played with --jobs 2 come out in seed order, each block as a run of its own seeds plays
# it. Run by CTest with -DAUTOPLAY=<the tool>.
function(play out_var)
  execute_process(
    COMMAND ${AUTOPLAY} --policy bot --max-seconds 20 ${ARGN}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "autoplay ${ARGN}: exit ${code}\n${out}${err}")
  endif()
  # Every line but the summary, which holds wall-clock figures.
  string(REGEX REPLACE "{\"summary\":[^\n]*\n" "" games "${out}")
  set(${out_var} "${games}" PARENT_SCOPE)
endfunction()

play(parallel --games 5 --seed 7 --jobs 2)
play(first --games 3 --seed 7)
play(second --games 2 --seed 10)
if(NOT parallel STREQUAL "${first}${second}")
  message(FATAL_ERROR "--jobs 2 gave other lines than its two blocks:\n${parallel}\n---\n${first}${second}")
endif()
