# Runs one scenario in the real game-client. A scenario may list errors the
# client must log, one per line, in expected-errors.txt.
# Inputs: GAME_CLIENT, CONTENT_PACK, DEV_SERVER, DEMO_SOURCE, SUPPORT, SCENARIO,
# MODE (plain or bundles), FRAMES, WORK_DIR. A scenario with a dev-server.json
# runs under the dev server with that script; the scripts find its ports in
# GC_GAME_PORT and GC_HTTP_PORT. Bundle mode always runs under the dev server,
# whose version service the hot update asks.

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

set(script)
if(EXISTS ${SCENARIO}/dev-server.json)
  file(READ ${SCENARIO}/dev-server.json script)
endif()
set(settings)
if(MODE STREQUAL "bundles")
  # The hot update asks the version service first: it names the package's own
  # version, so there is nothing to update, and dev-server points the
  # package's MainURL at itself before the client starts.
  file(STRINGS ${package}/assets/version.txt version_lines)
  set(force "0.0")
  set(resource "0")
  foreach(line ${version_lines})
    if(line MATCHES "^Force_Version=(.*)$")
      set(force ${CMAKE_MATCH_1})
    elseif(line MATCHES "^Resource_Version=(.*)$")
      set(resource ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(NOT script)
    set(script "{}")
  endif()
  string(JSON script SET "${script}" update "{\"id\": \"${force}.${resource}\", \"address\": \"none\"}")
  set(settings --settings ${package}/assets/app.txt)
endif()

set(server)
if(script)
  file(WRITE ${WORK_DIR}/dev-server.json "${script}")
  set(server ${DEV_SERVER} --script ${WORK_DIR}/dev-server.json --log ${WORK_DIR}/frames.log
    ${settings} --)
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
