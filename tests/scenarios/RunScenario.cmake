# Builds a scenario's content (the demo with the scenario's files over it),
# runs game-client on it and fails unless the scripts quit with 0 and every
# line of the scenario's expected-errors.txt (if any) is among the errors.
# Inputs: GAME_CLIENT, CONTENT_PACK, DEMO_SOURCE, SCENARIO_SOURCE, WORK_DIR.

set(source ${WORK_DIR}/source)
file(REMOVE_RECURSE ${WORK_DIR})
file(COPY ${DEMO_SOURCE}/ DESTINATION ${source})
file(COPY ${SCENARIO_SOURCE}/ DESTINATION ${source})

foreach(step "--write-maps" "--package;${WORK_DIR}/package")
  execute_process(COMMAND ${CONTENT_PACK} --source ${source} ${step}
    RESULT_VARIABLE code ERROR_VARIABLE stderr)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "content-pack ${step} failed (${code}): ${stderr}")
  endif()
endforeach()

execute_process(
  COMMAND ${GAME_CLIENT} --package ${WORK_DIR}/package --data ${WORK_DIR}/data --frames 600 --sim
  RESULT_VARIABLE code OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
if(NOT code EQUAL 0 OR NOT stdout MATCHES "scenario: [0-9]+ parts, 0 failures")
  message(FATAL_ERROR "scenario failed (exit ${code})\n${stdout}\n${stderr}")
endif()
if(EXISTS ${SCENARIO_SOURCE}/expected-errors.txt)
  file(STRINGS ${SCENARIO_SOURCE}/expected-errors.txt expected_errors ENCODING UTF-8)
  foreach(line ${expected_errors})
    string(FIND "${stderr}" "[E] ${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "expected the error \"${line}\"\n${stderr}")
    endif()
  endforeach()
endif()
message(STATUS "${stdout}")
