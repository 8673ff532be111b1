# Runs game-client and checks the game log it leaves in the data directory.
# Inputs: GAME_CLIENT, CONTENT_PACK, DEV_SERVER, WORK_DIR, DEMO_SOURCE.

function(run_client package data frames out_log)
  file(REMOVE_RECURSE ${data})
  execute_process(
    COMMAND ${RUN_PREFIX} ${GAME_CLIENT} --package ${package} --data ${data} --frames ${frames} --sim ${RUN_ARGS}
    RESULT_VARIABLE code OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "game-client exited with ${code}\n${stdout}\n${stderr}")
  endif()
  file(GLOB logs ${data}/Log/*.game.log)
  list(LENGTH logs count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one game log in ${data}/Log, found ${count}")
  endif()
  list(GET logs 0 log)
  get_filename_component(name ${log} NAME)
  if(NOT name MATCHES "^[0-9][0-9][0-9][0-9]_[0-9][0-9]_[0-9][0-9]-[0-9][0-9]_[0-9][0-9]_[0-9][0-9]\\.game\\.log$")
    message(FATAL_ERROR "unexpected game log name ${name}")
  endif()
  set(${out_log} ${log} PARENT_SCOPE)
endfunction()

# Every line is "[hh:mm:ss]" and the message, ending with CR LF. Compared as
# bytes, since a text read would drop the CRs.
function(expect_lines log_file)
  file(READ ${log_file} hex HEX)
  set(stamp "5b3[0-9]3[0-9]3a3[0-9]3[0-9]3a3[0-9]3[0-9]5d")
  string(REGEX MATCHALL "${stamp}" stamps "${hex}")
  string(REGEX REPLACE "${stamp}" "" messages "${hex}")
  list(LENGTH stamps stamp_count)
  list(LENGTH ARGN line_count)
  set(expected "")
  foreach(line ${ARGN})
    string(APPEND expected "${line}\r\n")
  endforeach()
  string(HEX "${expected}" expected)
  if(NOT stamp_count EQUAL line_count OR NOT messages STREQUAL expected)
    file(READ ${log_file} text)
    message(FATAL_ERROR "${log_file} does not read as expected:\n${text}")
  endif()
endfunction()

# The demo's screens: login, the input script's click on its button (press,
# release, click), main with overlay and dialog, the lists screen opened from
# main's button, its five tabs (the input script's drags on the list, the
# carousel and the pager begin and end; the carousel turns to card 4), and
# its own close, then the dialog closed (and destroyed, as it asks) and back
# to login, with the text screen (its typewriter finishing) until it closes.
set(demo_screens "<UIDemo> UI_Login.OnInit" "<UIDemo> OnOpen UI_Login"
  "<UIDemo> OnEvent UI_Login 11 1" "<UIDemo> OnEvent UI_Login 11 1"
  "<UIDemo> OnEvent UI_Login 10 1" "<UIDemo> UI_Main.OnInit" "<UIDemo> OnHide UI_Login"
  "<UIDemo> OnOpen UI_Main" "<UIDemo> UI_Overlay.OnInit" "<UIDemo> UI_Dialog.OnInit"
  "<UIDemo> OnOpen UI_Overlay" "<UIDemo> OnOpen UI_Dialog"
  "<UIDemo> OnEvent UI_Main 11 4" "<UIDemo> OnEvent UI_Main 11 4" "<UIDemo> OnEvent UI_Main 10 4"
  "<UIDemo> UI_Lists.OnInit" "<UIDemo> OnHide UI_Dialog" "<UIDemo> OnHide UI_Main"
  "<UIDemo> OnOpen UI_Lists" "<UIDemo> lists: rows built"
  "<UIDemo> lists: drag 1 0" "<UIDemo> lists: drag 1 2" "<UIDemo> lists: tab ChatView"
  "<UIDemo> lists: tab CarouselView" "<UIDemo> lists: card 1 selected"
  "<UIDemo> lists: drag 3 0" "<UIDemo> lists: drag 3 2" "<UIDemo> lists: card 4 selected"
  "<UIDemo> lists: tab PagerView" "<UIDemo> lists: drag 4 0" "<UIDemo> lists: drag 4 2"
  "<UIDemo> lists: tab ArcView"
  "<UIDemo> lists: arc item 1 in focus" "<UIDemo> OnClose UI_Lists"
  "<UIDemo> UI_Lists.OnDestroy" "<UIDemo> OnHide UI_Login" "<UIDemo> OnShow UI_Main"
  "<UIDemo> OnShow UI_Dialog" "<UIDemo> OnClose UI_Dialog"
  "<UIDemo> UI_Dialog.OnDestroy" "<UIDemo> OnClose UI_Main" "<UIDemo> OnShow UI_Login"
  "<UIDemo> stack UI_Login" "<UIDemo> UI_Texts.OnInit" "<UIDemo> OnOpen UI_Texts"
  "<UIDemo> OnEvent UI_Texts 101 0" "<UIDemo> OnClose UI_Texts" "<UIDemo> UI_Texts.OnDestroy"
  "<UIDemo> UI_Main.OnDestroy" "<UIDemo> UI_Login.OnDestroy"
  "<UIDemo> UI_Overlay.OnDestroy")
set(end_lines "---------------- 游戏结束! ---------------" "<ResourceManager> OnDestroy!"
  "<UIManager> OnDestroy!" "<LuaManager> OnDestroy!" "<NetworkManager> OnDestroy!")
set(start_lines
  "<Boot> 初始化结束!" "<Boot> 资源加载开始!" "<Boot> 资源加载结束!" ${demo_screens} ${end_lines})

# Resource mode 0 on a package made here, without a source tree: no maps, so
# no update screen, and start-up stops at its first step.
set(package ${WORK_DIR}/package)
file(REMOVE_RECURSE ${package})
file(WRITE ${package}/assets/app.txt "ResourceMode=0\r\nSDKType=1\r\nShowReporter=1\r\n")
run_client(${package} ${WORK_DIR}/data 10 log)
file(READ ${log} text)
if(NOT text MATCHES "映射表中没有这个资源：AssetsUpdate" OR
   NOT text MATCHES "<Boot> start-up stopped: the \"AssetsUpdate\" template is missing")
  message(FATAL_ERROR "resource mode 0 without a source tree must stop at the update screen:\n${text}")
endif()

# Logging off: no game log at all.
file(WRITE ${package}/assets/app.txt "ResourceMode=0\r\nShowReporter=0\r\n")
file(REMOVE_RECURSE ${WORK_DIR}/quiet)
execute_process(COMMAND ${GAME_CLIENT} --package ${package} --data ${WORK_DIR}/quiet --frames 10 --sim
  RESULT_VARIABLE code OUTPUT_QUIET ERROR_QUIET)
if(NOT code EQUAL 0 OR EXISTS ${WORK_DIR}/quiet/Log)
  message(FATAL_ERROR "with ShowReporter=0 the run must end cleanly without a Log directory")
endif()

# The demo package, as the README's run command builds and runs it.
set(demo ${WORK_DIR}/demo-package)
execute_process(COMMAND ${CONTENT_PACK} --source ${DEMO_SOURCE} --package ${demo}
  RESULT_VARIABLE code ERROR_VARIABLE stderr)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "content-pack failed on the demo (${code}): ${stderr}")
endif()
# Bundle mode asks the version service, which here names the package's own
# version; dev-server points the package's MainURL at itself and answers the
# demo's message once the input script has pressed the login button.
file(WRITE ${WORK_DIR}/version-service.json
  "{\"rules\": [{\"id\": 101, \"action\": \"echo\"}], \"update\": {\"id\": \"1.0.0\", \"address\": \"none\"}}")
set(RUN_PREFIX ${DEV_SERVER} --script ${WORK_DIR}/version-service.json
  --settings ${demo}/assets/app.txt --)
set(RUN_ARGS --input ${DEMO_SOURCE}/input.txt)
run_client(${demo} ${WORK_DIR}/demo-data 1800 log)
set(RUN_PREFIX)
file(STRINGS ${demo}/assets/app.txt main_url REGEX "^MainURL=")
string(REGEX REPLACE "^MainURL=(.*)/main$" "\\1" base "${main_url}")
expect_lines(${log} "<Boot> 初始化结束!" "<Boot> 资源更新开始!"
  "<Update> 包内资源版本：0" "<Update> 本地资源版本：0"
  "<Update> 主URL：${base}/main?platform=9999&zone=1&version=1.0"
  "<Update> 获取到的URL：${base}" "<Update> 版本号URL：${base}/getVersion?platform=9999&zone=1"
  "<Update> 强更程序版本：1  本地程序版本:1.0" "<Update> 远端资源版本：0" "<Update> 无需更新！"
  "<Boot> 资源更新结束!" "<Boot> 资源加载开始!" "<Boot> 资源加载结束!" ${demo_screens} ${end_lines})

# The demo source tree in resource mode 0: served by editor path, no packing.
file(WRITE ${WORK_DIR}/source-package/assets/app.txt "ResourceMode=0\r\nShowReporter=1\r\n")
set(RUN_ARGS --app-data ${DEMO_SOURCE}/Assets --input ${DEMO_SOURCE}/input.txt)
run_client(${WORK_DIR}/source-package ${WORK_DIR}/source-data 1800 log)
set(RUN_ARGS)
expect_lines(${log} ${start_lines})

# A malformed setting: the run goes on to its last frame, the console names
# the setting, and the crash reporter's record in the data directory has it.
file(WRITE ${package}/assets/app.txt "PlatID=x\r\n")
file(REMOVE_RECURSE ${WORK_DIR}/broken)
execute_process(COMMAND ${GAME_CLIENT} --package ${package} --data ${WORK_DIR}/broken --frames 5 --sim
  RESULT_VARIABLE code OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
if(NOT code EQUAL 0 OR NOT stdout MATCHES "stopped after 5 frames")
  message(FATAL_ERROR "a malformed setting must not end the run early (${code})\n${stdout}\n${stderr}")
endif()
if(NOT stderr MATCHES "\"PlatID\" must be an integer" OR EXISTS ${WORK_DIR}/broken/Log)
  message(FATAL_ERROR "expected the settings error on the console and no game log:\n${stderr}")
endif()
file(READ ${WORK_DIR}/broken/CrashReports.txt reports)
if(NOT reports MATCHES "^== LogError\n[^\n]*\"PlatID\" must be an integer")
  message(FATAL_ERROR "crash report record:\n${reports}")
endif()
