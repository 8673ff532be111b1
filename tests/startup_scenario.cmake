# The real game-client runs the start-up sequence to its hand-over on a
# package whose settings the scenario writes, and on the demo package.
add_test(NAME startup_scenario
  COMMAND ${CMAKE_COMMAND}
    -DGAME_CLIENT=$<TARGET_FILE:game-client>
    -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/startup_scenario
    -DDEMO_PACKAGE=${PROJECT_SOURCE_DIR}/content/demo/package
    -P ${CMAKE_CURRENT_SOURCE_DIR}/client/startup/StartupScenario.cmake)
