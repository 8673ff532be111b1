# The host's own contract: bad options and a missing package end with a one-line
# message and a non-zero exit; a good run ends with 0.
add_test(NAME host_rejects_unknown_option COMMAND game-client --package . --data x --bogus)
add_test(NAME host_rejects_missing_package
  COMMAND game-client --package ${CMAKE_CURRENT_BINARY_DIR}/no-such-package --data x --frames 1)
add_test(NAME host_rejects_unknown_scene
  COMMAND game-client --package ${CMAKE_CURRENT_SOURCE_DIR}/support
          --data ${CMAKE_CURRENT_BINARY_DIR}/host_data --scene Nope --frames 1)
add_test(NAME host_rejects_missing_input_script
  COMMAND game-client --package ${CMAKE_CURRENT_SOURCE_DIR}/support
          --data ${CMAKE_CURRENT_BINARY_DIR}/host_data --input no-such-input.txt --frames 1)
add_test(NAME host_rejects_malformed_input_script
  COMMAND game-client --package ${CMAKE_CURRENT_SOURCE_DIR}/support
          --data ${CMAKE_CURRENT_BINARY_DIR}/host_data
          --input ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/input/bad-timeout.txt --frames 1)
set_tests_properties(host_rejects_unknown_option host_rejects_missing_package
  host_rejects_unknown_scene host_rejects_missing_input_script
  host_rejects_malformed_input_script PROPERTIES WILL_FAIL TRUE)
# A malformed gesture line stops the run before its first frame: exit code 2
# and "<source>:<line>: <what>".
add_test(NAME host_rejects_malformed_gesture_line_with_code_2
  COMMAND sh -c "\"$0\" --package \"$1\" --data \"$2\" --input \"$3\" --frames 5 2>&1; echo exit=$?"
          $<TARGET_FILE:game-client> ${CMAKE_CURRENT_SOURCE_DIR}/support
          ${CMAKE_CURRENT_BINARY_DIR}/host_data ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/input/bad-drag.txt)
set_tests_properties(host_rejects_malformed_gesture_line_with_code_2 PROPERTIES
  PASS_REGULAR_EXPRESSION "bad-drag.txt:2: drag needs a start and an end[^\n]*\n?exit=2"
  FAIL_REGULAR_EXPRESSION "stopped after")
add_test(NAME host_runs_frames_and_exits_cleanly
  COMMAND game-client --package ${CMAKE_CURRENT_SOURCE_DIR}/support
          --data ${CMAKE_CURRENT_BINARY_DIR}/host_data --sim --frames 3)
set_tests_properties(host_runs_frames_and_exits_cleanly PROPERTIES
  PASS_REGULAR_EXPRESSION "stopped after 3 frames")

# Pixels on request: a screenshot after frame 2 draws headless; --render off
# cannot take one.
add_test(NAME host_takes_a_headless_screenshot
  COMMAND game-client --package ${CMAKE_CURRENT_SOURCE_DIR}/support
          --data ${CMAKE_CURRENT_BINARY_DIR}/host_data --sim --frames 3
          --screenshot ${CMAKE_CURRENT_BINARY_DIR}/host_screenshot.png@2)
set_tests_properties(host_takes_a_headless_screenshot PROPERTIES
  PASS_REGULAR_EXPRESSION "screenshot \"[^\"]*host_screenshot.png\" after frame 2")
add_test(NAME host_rejects_screenshot_without_pixels
  COMMAND game-client --package ${CMAKE_CURRENT_SOURCE_DIR}/support
          --data ${CMAKE_CURRENT_BINARY_DIR}/host_data --render off --screenshot x.png)
set_tests_properties(host_rejects_screenshot_without_pixels PROPERTIES WILL_FAIL TRUE)

# The window's tests need an X display: under Xvfb (xvfb-run, package xvfb).
# Xvfb has no session bus beside it; without an address SDL's D-Bus client
# would try to autolaunch one (and keep what that attempt allocated).
find_program(GC_XVFB_RUN xvfb-run)
if(GC_XVFB_RUN)
  add_test(NAME window_under_xvfb
    COMMAND ${GC_XVFB_RUN} -a -s "-screen 0 1280x800x24"
            $<TARGET_FILE:app_tests> --gtest_filter=Window*)
  set_tests_properties(window_under_xvfb PROPERTIES TIMEOUT 300
    ENVIRONMENT "GC_SOURCE_DIR=${PROJECT_SOURCE_DIR};DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent")
endif()
