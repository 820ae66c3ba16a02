# A game with one scripted human saved automatically for forty years, then loaded and played to its
# end; files that cannot be played are refused with their message and exit code 3.
# PROGRAM: quorvel-sim; DATA: the data folder; WORK: a folder of the test's own.

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/run_program.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(saved ${WORK}/save/autosave.qrv)

run_program(0 --data ${DATA} --quiet --humans 1 --years 40 --seed 77 --autosave ${WORK})
if(NOT EXISTS ${saved})
  message(FATAL_ERROR "no automatic save in ${WORK}/save:\n${out}")
endif()

run_program(0 --data ${DATA} --quiet --load ${saved} --seed 5)
if(out MATCHES "result stopped" OR NOT out MATCHES "0 failed\n$")
  message(FATAL_ERROR "the loaded game did not play to its end:\n${out}")
endif()

run_program(3 --data ${DATA} --quiet --load ${WORK}/missing.qrv)
if(NOT err MATCHES "missing.qrv")
  message(FATAL_ERROR "a missing file is not named: ${err}")
endif()
execute_process(COMMAND head -c 300 ${saved} OUTPUT_FILE ${WORK}/cut.qrv)
# A damaged file is refused with its message only (run_program checks the refusal).
run_program(3 --data ${DATA} --quiet --load ${WORK}/cut.qrv)
