# Runs one scenario in the real game-client.
# Inputs: GAME_CLIENT, CONTENT_PACK, DEV_SERVER, DEMO_SOURCE, SUPPORT, SCENARIO,
# MODE (plain or bundles), FRAMES, WORK_DIR. A scenario with a dev-server.json
# runs under the dev server with that script; the scripts find its ports in
# GC_GAME_PORT and GC_HTTP_PORT.

file(REMOVE_RECURSE ${WORK_DIR})
set(source ${WORK_DIR}/source)
file(COPY ${DEMO_SOURCE}/ DESTINATION ${source} PATTERN Lua EXCLUDE)
file(COPY ${SUPPORT}/ ${SCENARIO}/ DESTINATION ${source})
file(REMOVE ${source}/README.md ${source}/dev-server.json)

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
