# Runs one scenario in the real game-client. A scenario may list errors the
# client must log, one per line, in expected-errors.txt.
# Inputs: GAME_CLIENT, CONTENT_PACK, DEV_SERVER, DEMO_SOURCE, SUPPORT, SCENARIO,
# MODE (plain or bundles), FRAMES, WORK_DIR. A scenario with a dev-server.json
# runs under the dev server with that script; the scripts find its ports in
# GC_GAME_PORT and GC_HTTP_PORT.

file(REMOVE_RECURSE ${WORK_DIR})
set(source ${WORK_DIR}/source)
file(COPY ${DEMO_SOURCE}/ DESTINATION ${source} PATTERN Lua EXCLUDE)
file(COPY ${SUPPORT}/ ${SCENARIO}/ DESTINATION ${source})
file(REMOVE ${source}/README.md ${source}/expected-errors.txt ${source}/dev-server.json)

# Scenarios bring templates of their own: the maps follow the copied tree.
execute_process(COMMAND ${CONTENT_PACK} --source ${source} --write-maps
  RESULT_VARIABLE code ERROR_VARIABLE stderr)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "content-pack --write-maps failed (${code}): ${stderr}")
endif()

set(package ${WORK_DIR}/package)
if(MODE STREQUAL "plain")
  file(READ ${source}/app.txt settings)
  string(REGEX REPLACE "ResourceMode=[0-9]+" "ResourceMode=0" settings "${settings}")
  file(WRITE ${package}/assets/app.txt "${settings}")
  set(args --app-data ${source}/Assets)
elseif(MODE STREQUAL "bundles")
  execute_process(COMMAND ${CONTENT_PACK} --source ${source} --package ${package}
    RESULT_VARIABLE code ERROR_VARIABLE stderr)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "content-pack failed (${code}): ${stderr}")
  endif()
  set(args)
else()
  message(FATAL_ERROR "MODE must be plain or bundles, not \"${MODE}\"")
endif()

set(server)
if(EXISTS ${SCENARIO}/dev-server.json)
  set(server ${DEV_SERVER} --script ${SCENARIO}/dev-server.json --log ${WORK_DIR}/frames.log --)
endif()

execute_process(
  COMMAND ${server} ${GAME_CLIENT} --package ${package} --data ${WORK_DIR}/data --sim --frames ${FRAMES} ${args}
  RESULT_VARIABLE code OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
message("${stdout}")
if(NOT code EQUAL 0 OR NOT stdout MATCHES "\nscenario passed\n")
  message(FATAL_ERROR "scenario ended with ${code}\n${stderr}")
endif()

if(EXISTS ${SCENARIO}/expected-errors.txt)
  file(STRINGS ${SCENARIO}/expected-errors.txt expected_errors ENCODING UTF-8)
  foreach(line ${expected_errors})
    string(FIND "${stderr}" "[E] ${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "expected the error \"${line}\"\n${stderr}")
    endif()
  endforeach()
endif()
