# The tools refuse numbers that are not finite or carry trailing text, and a tool whose output
# cannot be written whole (a full disk, here a file-size limit or /dev/full) fails and leaves
# no half-written file. Run by CTest with -DAUTOPLAY=<tool> -DSNAPSHOT=<tool or empty>
# -DARTSHEET=<tool or empty> -DWORK_DIR=<a scratch directory>.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# The GL drivers behind the offscreen renderer keep a few allocations until exit.
set(ENV{ASAN_OPTIONS} "detect_leaks=0:abort_on_error=1")
set(failures "")

# A run that ended by itself with a non-zero status (no signal, no timeout).
function(check_failed what code err)
  if(NOT code MATCHES "^[0-9]+$" OR code EQUAL 0 OR code GREATER 127)
    set(failures "${failures}\n${what}: exit ${code}\n${err}" PARENT_SCOPE)
  endif()
endfunction()

function(expect_refused tool)
  execute_process(COMMAND ${tool} ${ARGN} TIMEOUT 60
                  RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
  get_filename_component(name ${tool} NAME)
  check_failed("${name} ${ARGN}" "${code}" "${err}")
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# Runs the command line under a file-size limit of `blocks` KiB, as on a nearly full disk.
function(expect_full_disk_failure what blocks command)
  execute_process(COMMAND bash -c "trap '' XFSZ; ulimit -f ${blocks}; exec ${command}"
                  TIMEOUT 120 RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
  check_failed("${what} on a full disk" "${code}" "${err}")
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# Every file left in the folder is whole: no temporary file, every PNG up to its end chunk.
function(expect_only_whole_files dir)
  file(GLOB left ${dir}/*)
  foreach(path ${left})
    if(path MATCHES "\\.tmp$")
      set(failures "${failures}\n${path}: a half-written file was left" PARENT_SCOPE)
    elseif(path MATCHES "\\.png$")
      file(SIZE ${path} size)
      math(EXPR tail "${size} - 8")
      if(tail LESS 0)
        set(tail 0)
      endif()
      file(READ ${path} end OFFSET ${tail} HEX)
      if(NOT end MATCHES "^49454e44")
        set(failures "${failures}\n${path}: a truncated PNG was left" PARENT_SCOPE)
      endif()
    endif()
  endforeach()
endfunction()

foreach(args
    "--dt;nan" "--dt;inf" "--dt;0.01s" "--max-seconds;nan" "--max-seconds;1e400"
    "--games;2x" "--seed;nan")
  expect_refused(${AUTOPLAY} --games 1 ${args})
endforeach()

set(trace ${WORK_DIR}/trace.jsonl)
expect_full_disk_failure("autoplay --trace" 8
  "${AUTOPLAY} --games 2 --max-seconds 20 --trace ${trace} --data-dir ${WORK_DIR}/data")
if(EXISTS ${trace})
  set(failures "${failures}\nautoplay left the half-written trace ${trace}")
endif()
if(EXISTS /dev/full)
  expect_refused(${AUTOPLAY} --games 1 --max-seconds 5 --trace /dev/full
                 --data-dir ${WORK_DIR}/data)
endif()

if(SNAPSHOT)
  foreach(args "--size;1920x1080junk" "--size;640x" "--pause-at;nan" "--at;nan" "--at;inf"
               "--seed;7x")
    expect_refused(${SNAPSHOT} --menu --out ${WORK_DIR} ${args})
  endforeach()
  file(MAKE_DIRECTORY ${WORK_DIR}/snapshot)
  expect_full_disk_failure("snapshot" 2
    "${SNAPSHOT} --menu --at 0.5 --size 320x180 --out ${WORK_DIR}/snapshot")
  expect_only_whole_files(${WORK_DIR}/snapshot)
  file(GLOB shots ${WORK_DIR}/snapshot/*)
  if(shots)
    set(failures "${failures}\nsnapshot left ${shots}")
  endif()
endif()

if(ARTSHEET)
  foreach(crop "0,0,99999999,99999999" "2000000000,2000000000,2000000000,2000000000"
               "-1,0,10,10" "1900,0,100,10" "nan,0,1,1" "0,0,10,10x")
    expect_refused(${ARTSHEET} --out ${WORK_DIR}/art --mock --crop ${crop})
  endforeach()
  file(MAKE_DIRECTORY ${WORK_DIR}/art-full)
  expect_full_disk_failure("artsheet" 64 "${ARTSHEET} --out ${WORK_DIR}/art-full --mock")
  expect_only_whole_files(${WORK_DIR}/art-full)
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
