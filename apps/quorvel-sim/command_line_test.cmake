# Runs quorvel-sim (path in PROGRAM, data folder in DATA) with good and bad command lines and checks
# its answers, its lines and its exit codes.

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/run_program.cmake)

foreach(bad "--states;1" "--states;21" "--side;49" "--side;101" "--games;0" "--years;0" "--humans;21"
            "--difficulty;3" "--seed;-1" "--seed;x" "--states" "--states;3;--humans;4" "--speed;3" "games")
  run_program(2 ${bad})
endforeach()
run_program(3 --data ${DATA}/no-such-folder)

# One line per game, then the summary; the same seed plays the same games.
run_program(0 --games 2 --seed 7 --states 3 --side 50 --years 5 --humans 1 --data ${DATA})
set(expected "game 1: seed 7, states 3, side 50, last year 5, result stopped\n")
string(APPEND expected "game 2: seed 8, states 3, side 50, last year 5, result stopped\n")
string(APPEND expected "2 games: 0 won, 0 drawn, 2 other, 0 failed\n")
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "unexpected output:\n${out}")
endif()

run_program(0 --games 3 --seed 41 --quiet --data ${DATA})
set(first "${out}")
if(NOT first MATCHES "^(game [1-3]: seed [0-9]+, states [0-9]+, side [0-9]+, last year [0-9]+, result (won by [^\n]+|all humans dead|draw)\n)+3 games: [0-3] won, [0-3] drawn, 0 other, 0 failed\n$")
  message(FATAL_ERROR "unexpected output:\n${first}")
endif()
run_program(0 --games 3 --seed 41 --quiet --data ${DATA})
if(NOT out STREQUAL first)
  message(FATAL_ERROR "the same seed played different games:\n${first}\n${out}")
endif()
