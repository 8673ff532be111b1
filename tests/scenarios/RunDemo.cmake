# Runs the README's demo command (scripts/run-demo.sh) on the programs of this
# build, twice: from an empty data directory, then again on what the first run
# left. Each run must end with 0 once the scripts have exchanged a message with
# the game server after the input script's click on the login button; the
# first one also leaves the input script's screenshots.
# Inputs: RUN_DEMO, BIN_DIR, WORK_DIR.

file(REMOVE_RECURSE ${WORK_DIR})

function(run_demo label fresh)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEMO_BIN=${BIN_DIR} DEMO_DIR=${WORK_DIR} DEMO_FRESH=${fresh}
            bash ${RUN_DEMO}
    RESULT_VARIABLE code OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr TIMEOUT 120)
  set(output "${stdout}\n${stderr}")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${label} run ended with ${code}\n${output}")
  endif()
  foreach(expected
      "InputScript: [^\n]*click \"ServerList/[^\"]+\" at"
      "\n\\[I\\] 127\\.0\\.0\\.1:[0-9]+\n"
      "demo: connecting to the chosen server 127\\.0\\.0\\.1:[0-9]+"
      "InputScript: [^\n]*click \"UI_Login/LoginBtn\" at"
      "<UIDemo> OnEvent UI_Login 10 1"
      "demo: game server answered 101 \"hello from content version [0-9]+\""
      "demo: quitting with 0")
    if(NOT output MATCHES "${expected}")
      message(FATAL_ERROR "${label} run: no line matching \"${expected}\"\n${output}")
    endif()
  endforeach()
  message("${label} run:\n${stdout}")
endfunction()

run_demo(first 1)
# The input script's screenshots from the splash to the turned main screen.
foreach(shot splash server-list update-screen download-screen login-screen main-screen
        main-screen-right)
  if(NOT EXISTS ${WORK_DIR}/${shot}.png)
    message(FATAL_ERROR "the first run left no ${shot}.png in ${WORK_DIR}")
  endif()
endforeach()
run_demo(second 0)
