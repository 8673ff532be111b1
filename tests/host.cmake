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
add_test(NAME host_runs_frames_and_exits_cleanly
  COMMAND game-client --package ${CMAKE_CURRENT_SOURCE_DIR}/support
          --data ${CMAKE_CURRENT_BINARY_DIR}/host_data --sim --frames 3)
set_tests_properties(host_runs_frames_and_exits_cleanly PROPERTIES
  PASS_REGULAR_EXPRESSION "stopped after 3 frames")
