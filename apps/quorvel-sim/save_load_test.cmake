# A game with one scripted human saved automatically for forty years, then loaded and played to its
# end; files that cannot be played are refused with their message and exit code 3.
# PROGRAM: quorvel-sim; DATA: the data folder; WORK: a folder of the test's own.

function(run code)
  execute_process(COMMAND ${PROGRAM} --data ${DATA} --quiet ${ARGN}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL code)
    message(FATAL_ERROR "quorvel-sim ${ARGN}: exit ${result}, expected ${code}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(saved ${WORK}/save/autosave.qrv)

run(0 --humans 1 --years 40 --seed 77 --autosave ${WORK})
if(NOT EXISTS ${saved})
  message(FATAL_ERROR "no automatic save in ${WORK}/save:\n${out}")
endif()

run(0 --load ${saved} --seed 5)
if(out MATCHES "result stopped" OR NOT out MATCHES "0 failed\n$")
  message(FATAL_ERROR "the loaded game did not play to its end:\n${out}")
endif()

run(3 --load ${WORK}/missing.qrv)
if(NOT err MATCHES "missing.qrv")
  message(FATAL_ERROR "a missing file is not named: ${err}")
endif()
execute_process(COMMAND head -c 300 ${saved} OUTPUT_FILE ${WORK}/cut.qrv)
run(3 --load ${WORK}/cut.qrv)
if(err STREQUAL "" OR NOT out STREQUAL "")
  message(FATAL_ERROR "a damaged file is refused with its message only:\n${out}${err}")
endif()
