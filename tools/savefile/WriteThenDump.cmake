# Writes records with savefile, dumps them back and checks the JSON; checks the refusals too.
# Run by CTest with -DSAVEFILE=<the tool> -DWORK_DIR=<a scratch directory>.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(run expected_code)
  execute_process(COMMAND ${SAVEFILE} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT code EQUAL expected_code)
    message(FATAL_ERROR "savefile ${ARGN}: exit ${code}, expected ${expected_code}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_in text part)
  string(FIND "${text}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected ${part} in:\n${text}")
  endif()
endfunction()

# A player record with some members given.
run(0 write player ${WORK_DIR}/gamesave.save --library TestLib totalPlayTime=1.5
    playerCurrentCurrency=-20 scoreBadgeUnlocked=true userBestAccuracy=87.35
    hairColourVals=0.1,0.2,0.3,1)
run(0 dump ${WORK_DIR}/gamesave.save)
expect_in("${out}" "{\"class\":\"PlayerStoredData\",\"library\":\"TestLib\",\"members\":{\"totalPlayTime\":1.5,\"userBestTime\":0.0,")
expect_in("${out}" "\"userBestAccuracy\":87.35,")
expect_in("${out}" "\"playerCurrentCurrency\":-20,\"gameOversSinceLastAd\":0,")
expect_in("${out}" "\"scoreBadgeUnlocked\":true,\"killsBadgeUnlocked\":false,")
expect_in("${out}" "\"hairColourVals\":[0.1,0.2,0.3,1.0],\"skinColourVals\":[0.0,0.0,0.0,0.0],")
expect_in("${out}" "\"musicMoodChoice\":0}}\n")
file(GLOB left ${WORK_DIR}/*)
list(LENGTH left count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected only the saved file, found ${left}")
endif()

# A new device record.
run(0 write device ${WORK_DIR}/devicesettings.save)
run(0 dump ${WORK_DIR}/devicesettings.save)
if(NOT out STREQUAL "{\"class\":\"DeviceStoredSettings\",\"library\":\"Containment\",\"members\":{\"musicOn\":false,\"soundOn\":false,\"gfxQualitySetting\":0.0}}\n")
  message(FATAL_ERROR "unexpected dump: ${out}")
endif()

# Unknown members and bad values write nothing.
run(2 write device ${WORK_DIR}/refused.save volume=3)
run(2 write player ${WORK_DIR}/refused.save hairColourVals=0.1,0.2,0.3)
run(2 write player ${WORK_DIR}/refused.save playerCurrentCurrency=2147483648)
run(2 write device ${WORK_DIR}/refused.save musicOn=maybe)
run(2 write device ${WORK_DIR}/refused.save musicOn)
if(EXISTS ${WORK_DIR}/refused.save)
  message(FATAL_ERROR "a refused write left a file")
endif()

# Streams that are no saved record, and missing files, give one line and exit 1.
file(WRITE ${WORK_DIR}/text.save "not a saved record")
run(1 dump ${WORK_DIR}/text.save)
expect_in("${err}" "does not begin with a header")
run(1 dump ${WORK_DIR}/missing.save)
expect_in("${err}" "missing.save")
