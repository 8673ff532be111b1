# UI scenarios: the real game-client on the demo content with a scenario's
# files laid over it (tests/scenarios/<name>/), packed by content-pack; the
# scenario's scripts quit with the number of failed expectations.
foreach(scenario ui_manager)
  add_test(NAME scenario_${scenario}
    COMMAND ${CMAKE_COMMAND}
      -DGAME_CLIENT=$<TARGET_FILE:game-client>
      -DCONTENT_PACK=$<TARGET_FILE:content-pack>
      -DDEMO_SOURCE=${PROJECT_SOURCE_DIR}/content/demo
      -DSCENARIO_SOURCE=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/${scenario}
      -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/scenarios/${scenario}
      -P ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/RunScenario.cmake)
endforeach()
