# Scenario tests: Lua scenarios run in the real game-client (tests/scenarios/README.md).
function(add_scenario name mode frames)
  add_test(NAME scenario_${name}_${mode}
    COMMAND ${CMAKE_COMMAND}
      -DGAME_CLIENT=$<TARGET_FILE:game-client>
      -DCONTENT_PACK=$<TARGET_FILE:content-pack>
      -DDEV_SERVER=$<TARGET_FILE:dev-server>
      -DDEMO_SOURCE=${PROJECT_SOURCE_DIR}/content/demo
      -DSUPPORT=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/support
      -DSCENARIO=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/${name}
      -DMODE=${mode} -DFRAMES=${frames}
      -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/scenarios/${name}_${mode}
      -P ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/RunScenario.cmake)
endfunction()

add_scenario(bridge plain 60)
add_scenario(bridge bundles 600)
add_scenario(ui_manager bundles 3000)
add_scenario(ui_manager plain 600)
add_scenario(network plain 100000)
add_scenario(network bundles 100000)

# The README's run command on this build's programs (tests/scenarios/RunDemo.cmake).
add_test(NAME demo_run
  COMMAND ${CMAKE_COMMAND}
    -DRUN_DEMO=${PROJECT_SOURCE_DIR}/scripts/run-demo.sh
    -DBIN_DIR=$<TARGET_FILE_DIR:game-client>
    -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/demo_run
    -P ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/RunDemo.cmake)
set_tests_properties(demo_run PROPERTIES TIMEOUT 300)
