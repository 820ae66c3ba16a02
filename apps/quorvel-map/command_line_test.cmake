# Runs quorvel-map (path in PROGRAM) with good and bad command lines and checks what it answers.

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/run_program.cmake)

foreach(bad "--side;49" "--side;101" "--states;1" "--states;21" "--side" "--side;abc" "--side;60x"
            "--seed;-1" "--seed;" "--states;3.5" "--size;60" "grid")
  run_program(2 ${bad})
endforeach()

# The grid: exactly S lines of S owners 1..N separated by single spaces, then the areas.
run_program(0 --side 53 --states 7 --seed 11 --grid)
string(REGEX MATCHALL "[^\n]*\n" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 54)
  message(FATAL_ERROR "--grid printed ${count} lines, expected 54")
endif()
# CMake's regular expressions have no {n}: count the numbers of a line instead.
function(expect_numbers line pattern count)
  string(REGEX MATCHALL "[0-9]+" numbers "${line}")
  list(LENGTH numbers found)
  if(NOT line MATCHES "${pattern}" OR NOT found EQUAL count)
    message(FATAL_ERROR "bad line: ${line}")
  endif()
endfunction()
list(GET lines 53 last)
expect_numbers("${last}" "^areas:( [0-9]+)+\n$" 7)
list(REMOVE_AT lines 53)
foreach(line ${lines})
  expect_numbers("${line}" "^[1-7]( [1-7])*\n$" 53)
endforeach()

# The same seed gives the same map; the letters view runs with the defaults.
run_program(0 --grid --seed 11 --states 7 --side 53)
string(REGEX MATCHALL "[^\n]*\n" again "${out}")
list(REMOVE_AT again 53)
if(NOT again STREQUAL lines)
  message(FATAL_ERROR "the same seed gave another map")
endif()
run_program(0)
if(NOT out MATCHES "\nT +[0-9]+  [A-S]")
  message(FATAL_ERROR "no table row for state T in:\n${out}")
endif()
