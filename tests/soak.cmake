# The self-play soak: its checks and recordings tested on their own, then many random
# games played to their end with every check after every click. A sanitizer build
# plays fewer games, as each click costs several times as much there.
add_executable(gelassenix-selfplay-tests ${CMAKE_CURRENT_SOURCE_DIR}/soak/checks_test.cpp
                                         ${CMAKE_CURRENT_SOURCE_DIR}/soak/recording_test.cpp)
target_link_libraries(gelassenix-selfplay-tests
                      PRIVATE gelassenix_selfplay gelassenix_warnings GTest::gtest GTest::gtest_main)
gelassenix_test_headers(gelassenix-selfplay-tests)
gtest_discover_tests(gelassenix-selfplay-tests)

if(GELASSENIX_SANITIZE)
  set(soak_games 2000)
  set(soak_seed 2)
  set(computer_soak_games 500)
  set(window_soak_games 8)
  set(window_soak_seed 5)
else()
  set(soak_games 20000)
  set(soak_seed 1)
  set(computer_soak_games 2000)
  set(window_soak_games 100)
  set(window_soak_seed 3)
endif()
# A failing game is left as a scenario file in the build folder, ready for the runner.
# The games are played in two parts, the first and the second half of the seed's games,
# so that two cores share them; together they are the same games as one run.
math(EXPR soak_half "${soak_games} / 2")
foreach(part 1 2)
  math(EXPR first_game "(${part} - 1) * ${soak_half}")
  add_test(NAME selfplay-soak-${part}of2
           COMMAND gelassenix-selfplay --games ${soak_half} --first-game ${first_game}
                   --seed ${soak_seed} --no-progress --record ${CMAKE_BINARY_DIR}/selfplay-breaches)
  # The soaks are by far the longest tests. A fresh build folder has no timings of earlier
  # runs, and CTest would start them last, behind everything else, so that one core idles
  # while the other plays the last soak out; their costs (seconds, measured on two cores)
  # let them start first.
  set_tests_properties(selfplay-soak-${part}of2 PROPERTIES TIMEOUT 3600 COST 200)
endforeach()
# The parts are the whole: two parts play the games of one run.
add_test(NAME selfplay-soak-parts
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/soak/parts.sh $<TARGET_FILE:gelassenix-selfplay>)

# The same with "Computer spielt CPU-Farben" ticked: the computer plays every "CPU" colour
# and is checked after each of its clicks, the random player plays the people's colours
# and now and then meddles with a "CPU" colour's controls. "Computer spielt schnell" is
# ticked in about half the games (drawn from each game's seed), and the computer's own
# "Achtung!" box stays open until it answers it. About 10 s for 2,000 games.
add_test(NAME selfplay-soak-computer
         COMMAND gelassenix-selfplay --computer --games ${computer_soak_games} --seed 4
                 --no-progress --record ${CMAKE_BINARY_DIR}/selfplay-computer-breaches)
set_tests_properties(selfplay-soak-computer PROPERTIES TIMEOUT 1800 COST 30)

# The same random games through the real window: after every click the window must agree
# with the controls, and every fifty clicks and at the end of each game its painted
# picture is compared with them too.
# It too is played in two parts of the same games: the longest test otherwise, which no
# number of cores would shorten.
if(GELASSENIX_BUILD_QT)
  math(EXPR window_soak_half "${window_soak_games} / 2")
  foreach(part 1 2)
    math(EXPR first_game "(${part} - 1) * ${window_soak_half}")
    add_test(NAME selfplay-soak-window-${part}of2
             COMMAND gelassenix-selfplay-window --window --games ${window_soak_half}
                     --first-game ${first_game} --seed ${window_soak_seed} --no-progress
                     --record ${CMAKE_BINARY_DIR}/selfplay-window-breaches)
    set_tests_properties(selfplay-soak-window-${part}of2 PROPERTIES TIMEOUT 3600 COST 250
                         ENVIRONMENT "${window_mode_environment}")
  endforeach()
  # The hand-over a person's --window takes from the plain soak to the window build: one
  # game, played through the window without a breach.
  add_test(NAME selfplay-window-handover
           COMMAND gelassenix-selfplay --window --games 1 --seed 3 --no-progress)
  set_tests_properties(selfplay-window-handover PROPERTIES
                       ENVIRONMENT "${window_mode_environment}"
                       PASS_REGULAR_EXPRESSION
                       "click limit: +0 games[^\n]*\nbreaches: +0 games\ntime:[^\n]*through the window")
endif()

# The window monkey: a seeded stream of what a person might do at the real window (every
# click, key, paste, menu entry, box button and window state, the clock running between
# them), game after game, with the window held to the controls and the game-alone checks
# after every event, and nothing stuck. Each run is watched from a parent process, which
# on a failure names the seed and events that replay it and the shortest prefix that
# still fails. The plain build plays one long stream; the sanitizer build, where an
# event costs about three times as much, two shorter ones of other seeds. The tests of the
# tool itself run in the plain build.
if(GELASSENIX_BUILD_QT)
  if(GELASSENIX_SANITIZE)
    set(monkey_runs "2 5000" "3 5000")
  else()
    set(monkey_runs "1 20000")
  endif()
  foreach(run IN LISTS monkey_runs)
    separate_arguments(run)
    list(GET run 0 seed)
    list(GET run 1 events)
    add_test(NAME monkey-seed-${seed}
             COMMAND gelassenix-monkey --seed ${seed} --events ${events}
                     --texts ${PROJECT_SOURCE_DIR}/texts)
    set_tests_properties(monkey-seed-${seed} PROPERTIES TIMEOUT 900 COST 40
                         ENVIRONMENT "${window_mode_environment}")
  endforeach()
endif()
if(GELASSENIX_BUILD_QT AND NOT GELASSENIX_SANITIZE)
  # Same seed and events, same run, event by event; and a shorter run is the start of the
  # longer one, which is what a replay of a prefix stands on.
  add_test(NAME monkey-deterministic
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/monkey/deterministic.sh
                   $<TARGET_FILE:gelassenix-monkey> ${PROJECT_SOURCE_DIR}/texts)
  set_tests_properties(monkey-deterministic PROPERTIES ENVIRONMENT "${window_mode_environment}")
  # The report itself, on faults planted into the stream's checks and its process.
  add_executable(gelassenix-monkey-reporter-test ${CMAKE_CURRENT_SOURCE_DIR}/monkey/reporter_test.cpp)
  target_link_libraries(gelassenix-monkey-reporter-test
                        PRIVATE gelassenix_monkey gelassenix_warnings GTest::gtest)
  target_compile_definitions(gelassenix-monkey-reporter-test
                             PRIVATE "GELASSENIX_MONKEY_TEXTS=\"${PROJECT_SOURCE_DIR}/texts\"")
  gelassenix_test_headers(gelassenix-monkey-reporter-test)
  add_test(NAME monkey-reporter COMMAND gelassenix-monkey-reporter-test)
  set_tests_properties(monkey-reporter PROPERTIES TIMEOUT 600
                       ENVIRONMENT "${window_mode_environment}")
endif()
