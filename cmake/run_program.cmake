# For command-line tests run with `cmake -P`: run_program(<exit code> [args...]) runs ${PROGRAM}
# and fails the test unless it exits with that code. A refusal (code 2 or more) must explain itself
# on standard error and print nothing on standard output. Leaves `out` and `err` to the caller.
function(run_program code)
  execute_process(COMMAND ${PROGRAM} ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  get_filename_component(name ${PROGRAM} NAME)
  if(NOT result EQUAL code)
    message(FATAL_ERROR "${name} ${ARGN}: exit ${result}, expected ${code}\n${out}${err}")
  endif()
  if(code GREATER 1 AND (err STREQUAL "" OR NOT out STREQUAL ""))
    message(FATAL_ERROR "${name} ${ARGN}: a refusal explains itself on stderr only\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()
