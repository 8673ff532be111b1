# Source discovery: folders are the unit of ownership, so adding a file needs no
# edit of a shared CMake file.
function(gc_glob_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.c)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(gc_add_tools)
  file(GLOB tool_dirs LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/tools/*)
  foreach(dir ${tool_dirs})
    if(IS_DIRECTORY ${dir})
      get_filename_component(name ${dir} NAME)
      file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
      if(srcs)
        add_executable(${name} ${srcs})
        target_link_libraries(${name} PRIVATE client)
      endif()
    endif()
  endforeach()
endfunction()
