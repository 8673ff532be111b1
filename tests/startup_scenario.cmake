# The real game-client runs the start-up sequence on packages whose settings
# the scenario writes, on the demo package built by content-pack (resource
# mode 1, under the version service of dev-server) and on the demo source
# tree (resource mode 0).
add_test(NAME startup_scenario
  COMMAND ${CMAKE_COMMAND}
    -DGAME_CLIENT=$<TARGET_FILE:game-client>
    -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/startup_scenario
    -DCONTENT_PACK=$<TARGET_FILE:content-pack>
    -DDEV_SERVER=$<TARGET_FILE:dev-server>
    -DDEMO_SOURCE=${PROJECT_SOURCE_DIR}/content/demo
    -P ${CMAKE_CURRENT_SOURCE_DIR}/client/startup/StartupScenario.cmake)
